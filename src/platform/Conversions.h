#pragma once

#include <QString>

// The runtime's own conversions, failing the way the program's error traps expect.
namespace platform {

// A text read as a number: blanks around it allowed, the system locale first, then a plain
// decimal number. Fails with "Type mismatch" when it is no finite number.
double toNumber(const QString& text);

// Half-way values go to the even neighbour.
double roundHalfEven(double value);

// A text as a 16-bit whole number, rounded half to even; fails with "Type mismatch" or "Overflow".
qint16 toInteger16(const QString& text);

// A value as a 32-bit whole number; fails with "Overflow" outside that range.
qint32 checkedInt32(double value);

// The characters of a text from a 1-based start, as many as asked (fewer at the end); a start
// below 1 or a negative count fails with "Invalid procedure call or argument".
QString midText(const QString& text, qsizetype start, qsizetype length);

}
