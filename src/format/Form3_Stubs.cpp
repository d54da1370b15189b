// Procedures still to come; each file that builds one removes it from here.
#include "format/Form3.h"
#include "format/IndexLine.h"

void Form3::Form_Load() { }
void Form3::Form_Paint() { }
void Form3::Form_Unload() { }
void Form3::NameNevis() { }
qint16 Form3::FileList() { return 0; }
void Form3::ResetA() { }
void Form3::IndexEmpty() { }
QString Form3::BeBor(const QString& mata, qint16 tam) { return beBor(mata, tam); }
void Form3::books_Click() { }
QString Form3::Rep(const QString& mata) { return mata; }
void Form3::Mright() { }
void Form3::bname_KeyPress(int) { }
void Form3::RecordLoadLayout() { }
void Form3::Form_Resize() { }
void Form3::MakeTitle() { }
void Form3::RemGalAll(int) { }
void Form3::SetGalFol(const QString&, int) { }
void Form3::RemFol(int) { }
