#pragma once

#include <QString>

namespace platform {

// The toolkit's own texts (the buttons of message boxes, the edit menu of a text box) in Persian,
// as the users' desktop shows them: the toolkit's Persian translation, read from the folder named
// or else from the toolkit's translations folder. The windows keep their own directions: the
// translation does not turn the program right to left. Without the file the texts stay as the
// toolkit has them, and the answer is false. Call after the application exists; a later call
// replaces the earlier translation.
bool usePersianToolkitTexts(const QString& folder = QString());

}
