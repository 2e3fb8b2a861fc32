#pragma once
// Reading INI files of older Windows installations with the Windows profile rules: section and
// key names without regard to case, values trimmed (one pair of enclosing quotes dropped), the
// first occurrence of a key wins, text in Windows-1252.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vnx {

class ProfileFile {
public:
    // Reads the file; false when it cannot be read (the object then holds no keys).
    bool load(const QString& path);
    // Parses text that is already decoded.
    void parse(const QString& text);

    bool hasKey(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // A value that is not a whole number (decimal, or hex with "$" or "0x") yields def.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Non-zero integer = true; missing or not a number yields def.
    bool readBool(const QString& section, const QString& key, bool def) const;

private:
    const QString* find(const QString& section, const QString& key) const;
    QHash<QString, QHash<QString, QString>> m_sections; // lower-case names
};

// The entry of dir whose name equals name without regard to case; empty when none.
QString findFileNoCase(const QString& dir, const QString& name);
// The same for a folder.
QString findDirNoCase(const QString& dir, const QString& name);

// The predecessor's settings file "VORNIX3.INI" in the program folder; empty when absent.
QString PredecessorIniPath();

// Overrides the predecessor's values in a new settings row (field -> value), which holds the
// defaults when called. Nothing changes when the file is absent.
void TakeOverPredecessorSettings(QVariantMap& row);

// The ten section names of the offence catalogue for a new section table (rows 1 to 10), from
// "VORNIX3.INI" in folder (the program folder when empty); "keine Angabe" without that file.
QStringList PredecessorSectionNames(const QString& folder = {});

} // namespace vnx
