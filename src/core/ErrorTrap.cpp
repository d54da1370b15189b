#include "core/ErrorTrap.h"

#include "Forms.h"
#include "app/Form1.h"
#include "platform/PlatformError.h"

#include <exception>

bool trapErrors(int errorNumber, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        Form1& f = Forms::form1();
        f.wErr = QString::fromStdString(e.what());
        f.bepayam(qint16(errorNumber));
        return false;
    }
}

void ignoreErrors(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

void raiseError(const char* description)
{
    throw platform::PlatformError(QString::fromUtf8(description));
}
