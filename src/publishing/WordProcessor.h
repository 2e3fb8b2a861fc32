#pragma once
// Which program is the word processor: the search over the folders of PATH, the check of a
// stored path, and the documents handed to it.
#include <QString>
#include <QStringList>

namespace vnx {

inline const QString kHandOffFile = QStringLiteral("TEST.RTF");
inline const QString kTestDocumentFile = QStringLiteral("ETEST.RTF");
inline constexpr int kWordProcessorPathMax = 120;

// The program names looked for, in the order of the result list: the desktop's opener first.
const QStringList& WordProcessorNames();
// Every executable file of those names in the folders of a PATH value (each folder once,
// unreadable ones skipped): name by name, folder by folder.
QStringList FindWordProcessors(const QString& pathVariable);
// The desktop's opener hands a document to the desktop's program for its kind.
bool IsDesktopOpener(const QString& path);
// The text of a search result in the list.
QString WordProcessorListText(const QString& path);

enum class ProgramState { Missing, NotProgram, Ok };
ProgramState CheckWordProcessor(const QString& path);

// Messages: a missing word processor (with its title), one that is no program, a failed
// hand-off of document to program (the desktop's opener: no program is set for RTF files);
// the last names the document's folder and what to do.
QString WordProcessorMissingText();
QString WordProcessorMissingTitle();
QString WordProcessorNotProgramText(const QString& path);
QString WordProcessorStartFailedText(const QString& program, const QString& document);

} // namespace vnx
