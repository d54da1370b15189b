#pragma once

class QApplication;
class QString;
class QWidget;
class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
class Form6;
class EntryEditor;
class EntryEditorHost;
namespace core {
class Session;
}

// The windows' shared instances. Each is made on first use; a window that unloads is destroyed so
// that its next use loads it afresh.
class Forms {
public:
    // What the windows share; made with the first window, or on first use.
    static core::Session& session();

    static Form1& form1();
    static bool hasForm1();
    // The Format data window; loading it runs its start-up.
    static Form3& form3();
    static bool hasForm3();
    // Shows the Format data window, modeless and without an owner so that the main window stays
    // usable beside it; a loaded window is only shown again or brought forward.
    static void showFormatWindow();
    // Unloads the Format data window after its own unload step ran.
    static void unloadForm3();

    // The Edit paragraph window; loading it runs its start-up, which fills it from the edited entry.
    static Form6& form6();
    static bool hasForm6();
    static void unloadForm6();
    // Shows the Edit paragraph window modally, without an owner; returns once it is closed, and
    // the next opening loads it afresh.
    static void showEditParagraphWindow();
    // The two windows of an edit as each sees the other: the editor that the Format data window's
    // procedures fill and read, and the Format data window whose procedures the editor runs.
    static EntryEditor& entryEditor();
    static EntryEditorHost& entryEditorHost();

    // The window coupling's reach into the other side: the main window minimised and its watch
    // started, for the Format side; the Format data window set to normal and its watch started, for
    // the main side, which finds no window to bring back once the Format data window was closed.
    static void minimiseMainWindow();
    static void enableMainTimer();
    static void restoreFormatWindow();
    static void enableFormatTimer();

    // The help window; loading it reads the help file.
    static Form4& form4();
    static bool hasForm4();
    static void unloadForm4();
    // Shows the help window modally, without an owner; returns once it is closed, and the next
    // opening loads it afresh.
    static void showHelpWindow();

    // The folder picker and the file picker; a confirmation hides them, their close box unloads them.
    static Form2& form2();
    static bool hasForm2();
    static void unloadForm2();
    static Form5& form5();
    static bool hasForm5();
    static void unloadForm5();
    // Open a picker for a caller tag, modal over the owner (none when null); its confirmation hands
    // the value back to the tag's target. For the windows that cannot reach the pickers themselves.
    static void openFolderPicker(const QString& tag, QWidget* owner);
    static void openFilePicker(const QString& tag, const QString& pattern, QWidget* owner);

    // Destroys every window without its unload step, then the session (the program's end, and
    // between tests).
    static void destroyAll();

    // Ends the program at once; tests replace it.
    static void endProgram();
    static void setEndProgram(void (*fn)());

    // Starts the program: the platform from the executable's place, the window font and the
    // toolkit's Persian texts, the main window, the loop.
    static int run(QApplication& app);
};
