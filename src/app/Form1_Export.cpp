// The Output button: the export of the finished package.
#include "app/Form1.h"

#include "core/Export.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"

#include <QCheckBox>
#include <QLineEdit>

void Form1::Command10_Click()
{
    session.trapErrors(102, [this] {
        const platform::FileSystem& fs = platform::created(session.Fso);

        // The default software path beside the program.
        if (ExBox->text() == QStringLiteral("Export")) {
            const QString defaultFolder = DoSlash(platform::Application::folder()) + ExBox->text();
            if (!fs.folderExists(defaultFolder))
                fs.makeFolder(defaultFolder);
        }

        MakeAbsolute(ExBox);
        // A rewritten output build path is looked up again, as any change of it is.
        MakeAbsolute(idir);
        SaveThings();

        if (!fs.folderExists(ExBox->text())) {
            bepayam(26);
            return;
        }
        if (!fs.folderExists(idir->text())) {
            bepayam(10);
            return;
        }
        ExportAll();
    });
}

void Form1::ExportAll()
{
    core::exportAll(session, { ExBox->text(), idir->text(), Pcheck->checkState() != Qt::Unchecked });
}
