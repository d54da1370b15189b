#pragma once

#include <QChar>
#include <QString>

#include <functional>

// Random names of text pages, entry gallery files and gallery picture copies.
namespace core {

// RandN for one draw r in [0, 1): v, the whole number nearest to r x 34 (a half to the even one),
// gives the digit v for 0..9 and "a".."y" for 10..34, so "0" and "y" come half as often.
QChar randN(double r);

// RandN: the character of the next draw of the program's one generator.
QChar randN();

// NewN: 14 characters, each from RandN, the whole upper-cased ("0".."9", "A".."Y").
QString newN();

// A name drawn again while taken(name) holds (the file it is drawn for exists).
QString freeName(const std::function<bool(const QString& name)>& taken);

// Tests force names: while set, every name comes from the source; an empty source restores the
// generator.
void setNameSource(std::function<QString()> source);

}
