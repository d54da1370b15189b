// Commands still to come; each file that builds one removes it from here.
#include "app/Form1.h"

void Form1::MakeCombo() { }
void Form1::title_LostFocus() { MakeCombo(); }
void Form1::matn_LostFocus() { MakeCombo(); }
void Form1::shenas_LostFocus() { MakeCombo(); }
bool Form1::CHK() { return false; }
bool Form1::FE() { return false; }
void Form1::bMus_Click(int) { }
void Form1::bMus_KeyUp(int, int, int) { }
void Form1::MakeAbsolute(QLineEdit*) { }
void Form1::Command4_Click() { }
void Form1::Command10_Click() { }
void Form1::Timer1_Timer() { }
