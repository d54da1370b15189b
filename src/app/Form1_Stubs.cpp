// Commands still to come; each file that builds one removes it from here.
#include "app/Form1.h"

void Form1::Command4_Click() { }
void Form1::Timer1_Timer() { }
