#pragma once

#include <QString>

namespace core {

// What a routine built and, when it failed, the failure's description for the log's error line
// (empty when it did not fail). A failed routine's text is what it had built up to the failure.
struct TextResult {
    QString text;
    QString error;

    bool failed() const { return !error.isEmpty(); }
};

}
