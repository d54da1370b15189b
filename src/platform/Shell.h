#pragma once

#include <QString>

#include <functional>

namespace platform {

// The shell's "open" verb: a program file is started in the working folder, any other file goes
// to the desktop's opener. Nothing waits for it and nothing is reported, also when it cannot be
// started. Tests replace it and record the call.
class Shell {
public:
    using OpenFn = std::function<void(const QString& file, const QString& workingFolder)>;

    // Both are path texts.
    static void open(const QString& file, const QString& workingFolder);
    // Replaces the opener; an empty function puts the desktop's back.
    static void setOpen(OpenFn fn);
};

}
