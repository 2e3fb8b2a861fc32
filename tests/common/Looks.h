#pragma once
// The looks a user can choose, for tests that hold a window to every one of them.
#include <QStringList>

namespace vnx::test {

// "" for the plain palette, then each shipped skin file of the build's program folder.
QStringList shippedLooks();
// Sets a look of shippedLooks() on the application; gives its name for findings ("plain" or the file's).
QString useLook(const QString& look);

} // namespace vnx::test
