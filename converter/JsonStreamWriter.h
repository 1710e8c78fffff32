#pragma once

#include <QByteArray>

class KiwiValue;
class QIODevice;
class QJsonObject;

// Writes a JSON object as the indented text of QJsonDocument::toJson, byte
// for byte, straight to a device: the text of a large canvas is never held
// whole in memory, and nothing is inserted into a growing buffer.
class JsonStreamWriter
{
public:
    explicit JsonStreamWriter(QIODevice *device);

    // False when the device refused a write.
    bool writeDocument(const QJsonObject &object);
    // The same text for a decoded canvas read in place, as the object its
    // JSON form would be.
    bool writeDocument(const KiwiValue &object);

private:
    void writeValue(const KiwiValue &value, int indent);
    void writeInteger(qint64 value);
    void writeDouble(double value);
    void beginItem(qsizetype index, int indent);
    void endItems(qsizetype count, int indent);
    void writeString(const QString &text);
    void append(const char *data, qsizetype size);
    void append(char c);
    void appendIndent(int indent);
    void flush();

    QIODevice *m_device;
    QByteArray m_buffer;
    bool m_failed = false;
};
