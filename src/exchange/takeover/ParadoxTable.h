#pragma once
// A read-only Paradox table of an older installation, read whole into memory. The file is
// outside input: its header, field descriptors and block chain are checked against the file
// before any record is read, and a table that fails gives one German message naming it.
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace vnx::takeover {

struct ParadoxField {
    QString name;
    int type = 0;   // pxlib's field type code
    int length = 0; // bytes in the record
};

class ParadoxTable {
public:
    // Reads and checks the file; false with message() when it is missing, damaged or of an
    // unknown format. Nothing is kept from a table that fails.
    bool load(const QString& path);

    QString message() const { return m_message; }
    QString fileName() const { return m_fileName; }
    int codePage() const { return m_codePage; }
    const QList<ParadoxField>& fields() const { return m_fields; }
    // Field index by name without regard to case; -1 when the table has no such field.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    int rowCount() const { return int(m_rows.size()); }
    // The row's place in the file's block chain (0-based); it finds the row again.
    int position(int row) const { return row; }
    // NULL is an invalid QVariant. Alpha: QString, short/long/auto-increment: int,
    // money/number: double, logical: bool, date: QDate. An unknown field gives NULL.
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const { return value(row, fieldIndex(field)); }
    // The value as text ("" for NULL); whole numbers without decimals.
    QString text(int row, const QString& field) const;

    // The message for a table that fails the checks.
    static QString damagedMessage(const QString& fileName);
    // The message for a table that lacks a field a page needs.
    static QString missingFieldMessage(const QString& fileName, const QString& field);

private:
    bool fail(const QString& why); // always false

    QString m_message;
    QString m_fileName;
    int m_codePage = 1252;
    QList<ParadoxField> m_fields;
    std::vector<QVariantList> m_rows;
};

} // namespace vnx::takeover
