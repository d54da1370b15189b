#pragma once
// Shared by the tests and the fuzz targets: what make file finds when the main window's start-up
// has run, for those that write a collection.

#include "core/Collection.h"
#include "core/Session.h"
#include "platform/FileSystem.h"

#include <memory>

namespace support {

// The output constants of the shipped property file.
inline const QString ShippedOutputConstants
    = QStringLiteral("TXT|_xml|Index.xml|pgTitle|pgMain|pgMain|<credit>www.darvenk.example</credit>|htm");

// A session as the start-up leaves it for make file: its file system object, the shipped output
// constants, and the main window's fields read from fields.
inline void prepareForMakeFile(core::Session& session, core::MainWindowFields& fields)
{
    session.Fso = std::make_unique<platform::FileSystem>();
    session.setVintra(ShippedOutputConstants);
    session.setMainWindow([&fields]() -> core::MainWindowFields& { return fields; });
}

// Collection a1 with the markers the start-up gives a collection, and no entries yet.
inline core::Collection firstCollection()
{
    core::Collection c;
    c.MainTitleMarker = QStringLiteral(">>> تيتر اصلي");
    c.EndTitleMarker = QStringLiteral(">>> پايان تيتر");
    c.IdentityTitle = QStringLiteral("شناسنامه");
    c.RowLetter = QStringLiteral("a");
    c.CollectionNumber = QStringLiteral("1");
    return c;
}

}
