#pragma once

#include "core/Collection.h"
#include "core/Session.h"
#include "support/FakeMainWindow.h"

#include <QString>

// One copy of the program working on the output build folder C:\out: make file of collection
// a1 and Output into C:\soft with printing on, over the core's steps as the windows call them.
// A test runs them in its own process and in a second copy: the test program started again as
// "darvenk_tests --second-copy STEP FOLDER", STEP make-file or output, on the drive table C: ->
// FOLDER, with its own program folder C:\prog2 (and so its own log, C:\prog2\DVL.txt). The second
// copy says "question" on its standard output when make file asks to replace the collection file,
// and takes its answer from its standard input: a line "yes" agrees, anything else (or its end)
// refuses.
namespace copies {

using BuildFolderFields = support::FakeMainWindow;

// The identity page, an entry of two lines and an entry with the inline picture C:\pics\a.jpg.
core::Collection collection();

// Whether the collection was written.
bool makeFile(core::Session& session);
void output(core::Session& session);

// The second copy's whole run, when the arguments ask for one; -1 when they do not.
int runSecondCopy(int argc, char** argv);

}
