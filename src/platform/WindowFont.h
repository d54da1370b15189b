#pragma once

namespace platform {

// The windows ask for Tahoma, which this machine does not have. Maps it to the installed face
// whose metrics come closest: a line as high as Tahoma's (so a list shows as many lines as its
// height was made for), blanks about as wide, Persian and Latin letters from one face, and no
// caption wider than the control it was made for. Call once, after the application exists.
void useWindowFont();

}
