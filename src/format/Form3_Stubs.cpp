// Procedures still to come; each file that builds one removes it from here.
#include "format/Form3.h"

void Form3::Com_Click(int) { }
void Form3::matn_KeyDown(int, int) { }
QString Form3::DelCrLf(const QString& ipol) { return ipol; }
void Form3::HazC_Click(int) { }
void Form3::DoPara() { }
void Form3::chnd_GotFocus() { }
void Form3::chnd_LostFocus() { }
void Form3::MakeTitle() { }
void Form3::RemGalAll(int) { }
void Form3::SetGalFol(const QString&, int) { }
void Form3::RemFol(int) { }
