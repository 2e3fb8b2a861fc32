#pragma once
// The text of a written PDF, as the print tests read it back.
#include <QString>

namespace vnx::test {

// pdftotext -layout; on failure a text that says so (and no expected line matches it).
QString pdfText(const QString& file);

} // namespace vnx::test
