// Built with the core's include path by the test Layers.CoreHasNoWidgetHeaders, which passes only
// when this include is not found there.
#include <QWidget>
