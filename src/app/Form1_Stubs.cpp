// Commands still to come; each file that builds one removes it from here.
#include "app/Form1.h"

void Form1::SaveThings() { }
QString Form1::Pomel(qint16) { return QStringLiteral("0"); }
void Form1::ReadSett() { }
void Form1::idir_Change() { MakeCombo(); }
void Form1::Command3_Click() { }
void Form1::MakeDirs() { }
void Form1::Doitin() { }
void Form1::Command1_Click() { }
void Form1::Command2_Click() { }
void Form1::Command5_Click() { }
void Form1::Command6_Click() { }
void Form1::Command7_Click() { }
void Form1::Command8_Click() { }
void Form1::Command9_Click() { }
void Form1::upd() { }
void Form1::Command4_Click() { }
void Form1::Command10_Click() { }
void Form1::Timer1_Timer() { }
