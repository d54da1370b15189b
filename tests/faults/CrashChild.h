#pragma once

#include <optional>

// In a child process that the crash driver started: make file up to the file system operation it
// names, where the process is killed, as kill -9 would stop it; the exit code when the run gets
// through. None in any other process.
std::optional<int> runCrashChild();
