// Commands still to come; each file that builds one removes it from here.
#include "app/Form1.h"

void Form1::Command10_Click() { }
