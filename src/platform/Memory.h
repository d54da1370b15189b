#pragma once

namespace platform {

// Blocks of memory as large as a text's lines and up (a whole text, a document's tables) are mapped
// apart and go back to the system as soon as they are freed, rather than staying in the program's heap
// once a text of their size has been freed: with a book open, the program holds the book, not also
// the copies it passed through on its way in. Call once, first thing.
void keepLargeBlocksApart();

}
