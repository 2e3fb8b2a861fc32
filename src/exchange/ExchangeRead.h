#pragma once
// Reading a received exchange file. The file comes from another installation or from anyone: the
// whole file is checked (archive, payload frame, every record against its layout and every stored
// field against its table field) before anything of it is shown or stored.
#include "exchange/ExchangeKinds.h"
#include "exchange/Payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace vnx::exchange {

// Upper bound of an inflated payload: far above a district's largest file (a few MB).
inline constexpr qint64 kMaxReceivedPayloadBytes = 48LL * 1024 * 1024;

struct ExchangeRecord {
    QString tag;
    QStringList cells; // cell 0 the tag, cell n field n
    int line = 0;      // line of the payload, from 1

    QString field(int n) const { return cells.value(n); }
};

struct ExchangeContent {
    QString fileName;    // the archive's name, without folder
    ExchangeKind kind{}; // by the archive's extension
    QString title;       // the archive's title
    QString description; // cell 0 of the payload's first line
    QString version;     // empty when the payload has no version line
    QList<QStringList> rows; // every line of the payload as cells
    std::vector<ExchangeRecord> records; // the rows after the version line, in file order

    int count(const QString& tag) const;
    const ExchangeRecord* first(const QString& tag) const;
};

// A refused file. The text names the file, the line and what is wrong; the title is the message
// box's.
class ExchangeFileError : public std::runtime_error {
public:
    ExchangeFileError(const QString& text, const QString& title)
        : std::runtime_error(text.toStdString()), m_text(text), m_title(title) {}
    const QString& text() const { return m_text; }
    const QString& title() const { return m_title; }

private:
    QString m_text;
    QString m_title;
};

// Title of the reader's refusals.
QString readErrorTitle();

// The layout of a record tag in a file of the kind, or nullptr for a tag that kind does not
// carry. The master-data records are known to every kind ("P" is not a pitch in a framework
// plan); the layouts of the plan, framework-plan and referee records are added by their writers.
const RecordDef* exchangeRecordDef(ExchangeKind kind, const QString& tag);
void addExchangeRecordDef(std::initializer_list<ExchangeKind> kinds, const RecordDef* def);

// Reads and checks the archive at path. Throws ExchangeFileError; writes nothing anywhere but a
// private scratch folder that is gone when it returns. maxPayloadBytes bounds the inflated member.
ExchangeContent readExchangeFile(const QString& path, qint64 maxPayloadBytes = kMaxReceivedPayloadBytes);

// Checks a payload already in memory (fileName for the messages and the kind).
ExchangeContent readExchangePayload(const QByteArray& payload, const QString& fileName);

} // namespace vnx::exchange
