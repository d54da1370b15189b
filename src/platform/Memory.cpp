#include "platform/Memory.h"

#include <cstdlib> // names the C library, so that __GLIBC__ tells

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    // A threshold set once stays where it is; left alone it rises to the size of every large block freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}
