#pragma once

//
//  W A R N I N G
//  -------------
// Not part of the public API: the Fast Infoset writer's private object.
//

#include "kavrin/xml/FastInfosetEncoder.h"
#include "kavrin/xml/FastInfosetNamespaceContext.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace Kavrin {

class FastInfosetStreamWriter;

class FastInfosetStreamWriterPrivate : public FastInfosetEncoder
{
public:
    struct Attribute
    {
        QString prefix;
        QString localName;
        QString namespaceName;
        // The value given as text, the common case, skips the variant.
        QString text;
        std::optional<QVariant> value;
        int algorithmId = -1;
        // A number given as such, turned into text only when written.
        bool isReal = false;
        double real = 0.0;
    };

    FastInfosetStreamWriterPrivate(FastInfosetStreamWriter *q, QIODevice *device, bool ownsDevice);
    ~FastInfosetStreamWriterPrivate() override;

    void flushStartTag(bool withTerminator);
    void holdStartTag(const QString &prefix, const QString &localName, const QString &namespaceName,
                      bool empty);
    void endElement();
    void declareBinding(const QString &prefix, const QString &namespaceName);
    void addPendingAttribute(const QString &prefix, const QString &localName,
                             const QString &namespaceName, const QVariant &value, int algorithmId);
    void addPendingAttribute(Attribute &&attribute);
    Attribute &addPendingName(const QString &qualifiedName);
    void addPendingText(const QString &qualifiedName, const QString &text);
    void addPendingReal(const QString &qualifiedName, double value);
    QString attributePrefix(const QString &namespaceName) const;
    void encodedAttribute(const QString &namespaceName, const QString &name, const QVariant &value,
                          int algorithmId);
    void encodedCharacters(const QString &text, int algorithmId);
    void writeAttributeValue(const Attribute &attribute);
    void closeScope();
    void recordError(const FastInfosetException &e);

    static int algorithmIdForVariant(const QVariant &value, QVariant *converted);
    static void splitQualifiedName(const QString &qualifiedName, QString &prefix, QString &localName);

    FastInfosetStreamWriter *q_ptr;

    QString pendingLocalName;
    QString pendingNamespaceName;
    QString pendingPrefix;
    bool startTagPending = false;
    bool emptyElement = false;
    std::vector<Attribute> pendingAttributes;
    QList<QPair<QString, QString>> pendingNamespaces;
    QByteArray scopeStack;
    int depth = -1;
    FastInfosetNamespaceContext namespaceContext;
    QString errorMessage;
    int errorCode = 0;
};

} // namespace Kavrin
