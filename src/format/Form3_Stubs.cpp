// Procedures still to come; each file that builds one removes it from here.
#include "format/Form3.h"

void Form3::MakeTitle() { }
