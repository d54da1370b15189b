#pragma once

#include "core/Commands.h"
#include "platform/Twips.h"

#include <array>

using platform::Twips;

// The Format data window's size at load and the load value of every control property that a
// resize moves or stretches, all in twips.
struct LoadLayout {
    static constexpr int Cells = 5;

    int width = 0; // the window at load
    int height = 0;

    int matnWidth = 0, matnHeight = 0;
    int booksLeft = 0;
    int bindexWidth = 0;
    int frame1Width = 0, frame2Width = 0;
    int label3Left = 0, label1Left = 0;
    int frame3Top = 0, frame3Width = 0;
    int p22Left = 0, chndLeft = 0, noghteLeft = 0, hazPLeft = 0, hazCLeft = 0;
    int frame4Width = 0, frame4Height = 0;
    std::array<int, Cells> imfWidth {}, imfHeight {}, imgLeft {}, imgHeight {}, imcLeft {}, imnWidth {},
        imjWidth {}, label14Left {};
    int vscLeft = 0, vscHeight = 0;
    int frame5Top = 0, frame5Width = 0;
    // Each format command's left when it follows the growth right, its top when it follows it down.
    std::array<int, core::commands::Count> comBase {};
};
