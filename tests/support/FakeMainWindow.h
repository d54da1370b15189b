#pragma once
// Shared by the tests and the fuzz targets.

#include "core/Session.h"

#include <QStringList>

namespace support {

// The main window's fields as the collection writer reads them: no input texts folder and no
// collections, the output build folder `build`; what the writer asks of the window goes to the
// events list when there is one.
class FakeMainWindow : public core::MainWindowFields {
public:
    FakeMainWindow() = default;
    explicit FakeMainWindow(QStringList& events)
        : events_(&events)
    {
    }
    QString build = QStringLiteral("C:\\out");
    QString inputTextsFolder() const override { return {}; }
    QString outputBuildFolder() const override { return build; }
    bool hasCollections() const override { return false; }
    QString selectedCollection() const override { return {}; }
    void MakeCombo() override { note(QStringLiteral("MakeCombo")); }
    void focusDataName() override { note(QStringLiteral("focusDataName")); }

private:
    void note(const QString& event)
    {
        if (events_)
            *events_ << event;
    }
    QStringList* events_ = nullptr;
};

}
