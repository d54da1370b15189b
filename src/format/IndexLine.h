#pragma once

#include <QString>

// The shortened form of a title or text for an index line: a text longer than tam characters is
// cut at the first blank at or after position tam (1-based, the blank kept), or after tam
// characters when no such blank follows, and "..." is appended.
QString beBor(const QString& mata, int tam);
