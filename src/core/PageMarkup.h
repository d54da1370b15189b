#pragma once

#include "core/TextResult.h"

#include <QString>

#include <functional>

namespace platform {
class FileSystem;
}

// The text page of an entry: its title line, its paragraphs and its inline pictures.
namespace core {

// The page tags of the output constants: PageTitleTag, PageTextTag and IdentityTextTag.
struct PageTags {
    QString title = QStringLiteral("pgTitle");
    QString text = QStringLiteral("pgMain");
    QString identity = QStringLiteral("pgMain");
};

// The path of inline picture slot k (0 .. Collection::MaxInlinePictures - 1); "" for an empty slot.
using InlinePictures = std::function<QString(int slot)>;

// AddEntr: CRLF, then n empty paragraphs "<M>&nbsp;</M>" each ending with CRLF (none below 1).
QString addEntr(int n, const QString& M);

// SetMatn: the body of an ordinary page before its pictures: AddEntr(1), then one paragraph
// "<M>" line "</M>" per text line (CRLF between them). "&", "<" and ">" of a line are escaped.
QString setMatn(const QString& text, const QString& M);

// SetShenas: the identity page's body before its pictures: two empty paragraphs "<I></I>", then
// one paragraph per text line with the tag I, CRLF between them; lines escaped as by setMatn.
QString setShenas(const QString& text, const QString& I);

// RemCrLf: the text on one line: every CRLF a blank, every pair of blanks one blank (in one pass),
// blanks at both ends dropped.
QString remCrLf(const QString& text);

// ToTXT: the plain text of an entry's RTF, as the rich text control gives it: CRLF between
// paragraphs, an embedded picture as one blank, no final CRLF. A text that is no RTF is taken as
// plain text (its line ends become CRLF).
QString rtfToPlainText(const QString& rtf);

// ToIMG: every inline picture placeholder "<pgMain> {k}</pgMain>" of a body becomes the tag
// <IMG src="Data/IMG/N"> and the picture of slot k is copied to the build folder's "IMG\N", N
// being its file name (escaped in the tag as an attribute value); then AddEntr(50) when a placeholder was
// replaced, AddEntr(7) otherwise. A copy never replaces a file: when "IMG\N" holds other content, the picture
// goes to the first "N (2)", "N (3)" ... before N's ext that is free or holds the same content, and the tag
// names it; a missing picture is not copied, its tag is written all the same. Fails (error 68) on a number
// that is no 16-bit number or no slot and on a failed copy; the result then holds the placeholders replaced
// so far and no closing paragraphs.
TextResult toImg(const QString& body, const QString& M, const InlinePictures& pictures,
    const QString& buildPath, const platform::FileSystem& fso);

// The page's first line: "<T>", the title as stored (escaped, CRLFs kept), "</T>", CRLF.
QString titleLine(const QString& title, const QString& T);

// A whole text page from its title and the plain text of its entry: the title line, then the
// body of setShenas (identity page) or setMatn through toImg. Fails as toImg does, with the page
// as toImg left it.
TextResult textPage(const QString& title, const QString& plainText, bool identity, const PageTags& tags,
    const InlinePictures& pictures, const QString& buildPath, const platform::FileSystem& fso);

}
