#pragma once
// Writing an exchange file: the name check, the refusal of an existing archive, the payload
// "<name>.EPX" in the exchange folder, packed as the one member of the archive "<name><ext>".
#include "exchange/ExchangeKinds.h"
#include "exchange/MasterRecords.h"

#include <QString>
#include <functional>

namespace vnx::exchange {

inline constexpr int kMaxExportNameLength = 32;

// Why a typed export name cannot be used (German), or empty. An empty name gives the message of
// an empty file-name field; a name with a folder separator, a character Windows refuses in file
// names, a control character or ".." is refused, since it becomes a path here and a file name
// on the receiving side.
QString exportNameProblem(const QString& name);
// Title of the name messages.
QString exportNameTitle();

// The base word of the kind and the first n from 1 for which no file "<base><n><ext>" lies in the
// exchange folder (names compared without regard to case; other extensions do not count).
QString proposeExportName(ExchangeKind kind);
QString proposeExportName(ExchangeKind kind, const QString& folder);

// The success message of an export: the kind's text, then the archive's name and the folder.
QString exportedMessage(const QString& head, const QString& archiveFileName);

enum class ExportResult {
    Written,
    NameRefused,   // message shown
    ArchiveExists, // warning shown, nothing written
    Failed,        // message shown; no archive left behind
};

struct ExportRequest {
    ExchangeKind kind;
    QString name;        // the file-name field's text
    QString description; // line 1 and archive title, unchanged
    RecordForm form = RecordForm::Full;
    QString folder;      // empty: the exchange folder
};

// Steps 1-6 of every export: checks, payload (line 1, line 2, the records that `records` writes),
// the archive. The payload stays in the folder until the export window closes
// (deleteExchangePayloads). Database and file errors are shown as German messages titled with the
// kind's title. archiveFileName gets "<name><ext>" when written.
ExportResult writeExchangeFile(const ExportRequest& request, const std::function<void(MasterRecordWriter&)>& records,
                               QString* archiveFileName = nullptr);

// The folder with a trailing "/"; the exchange folder when empty.
QString exchangeFolder(const QString& folder = {});
// Writes a payload file whole, replacing it; false with the reason in error.
bool writePayloadFile(const QString& path, const QByteArray& bytes, QString& error);
// Packs a written payload as the one member of an archive (bmAll, clFastest, the file-ID list, one
// volume); an archive of that name is replaced only by a complete one. False with the reason.
bool packPayload(const QString& payloadPath, const QString& archivePath, const QString& title, QString& error);

// Deletes every "*.EPX" of the folder (the exchange folder when empty), any case.
void deleteExchangePayloads(const QString& folder = {});

} // namespace vnx::exchange
