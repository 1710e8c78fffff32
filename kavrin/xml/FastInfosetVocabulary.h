#pragma once

#include "kavrin/xml/FastInfosetHash.h"
#include "kavrin/xml/FastInfosetVector.h"

#include <QList>
#include <QString>

namespace Kavrin {

// The twelve X.891 vocabulary tables, always in this order.
namespace FastInfoset {
enum VocabularyTable : int {
    RestrictedAlphabetTable = 0,
    EncodingAlgorithmTable,
    PrefixTable,
    NamespaceNameTable,
    LocalNameTable,
    OtherNCNameTable,
    OtherUriTable,
    AttributeValueTable,
    OtherStringTable,
    CharacterContentChunkTable,
    ElementNameTable,
    AttributeNameTable,
    VocabularyTableCount
};
} // namespace FastInfoset

class Vocabulary
{
public:
    Vocabulary();
    virtual ~Vocabulary();

    bool usesExternalVocabulary() const { return !externalVocabularyUri.isEmpty(); }

    QString externalVocabularyUri;
};

// Writer side: look-ups from string or name to index.
class HashVocabulary : public Vocabulary
{
public:
    HashVocabulary();
    ~HashVocabulary() override;

    void clear();

    FastInfosetStringHash restrictedAlphabets{4};
    FastInfosetStringHash encodingAlgorithms{4};
    FastInfosetStringAnchorHash prefixes;
    FastInfosetStringAnchorHash namespaceNames;
    FastInfosetStringHash localNames{16};
    FastInfosetStringHash otherNCNames{4};
    FastInfosetStringHash otherUris{4};
    FastInfosetStringHash attributeValues{16};
    WideCharBufferHash otherStrings{4};
    WideCharBufferHash characterContentChunks{16};
    FastInfosetQNameHash elementNames{16};
    FastInfosetQNameHash attributeNames{16};

    // The twelve tables in X.891 order.
    QList<FastInfosetHash *> tables;
};

// Reader side: entries by position.
class VectorVocabulary : public Vocabulary
{
public:
    static constexpr int InitialCapacity = 10;
    static constexpr int AlphabetMaximum = 256;
    static constexpr int TableMaximum = 2147483647;

    VectorVocabulary();
    ~VectorVocabulary() override;

    // Makes an external vocabulary the read-only first part of every table;
    // nothing happens when the URI is the one already in use.
    void useExternalVocabulary(const QString &uri, VectorVocabulary *external, bool clear);

    FastInfosetStringVector restrictedAlphabets{InitialCapacity, AlphabetMaximum};
    FastInfosetStringVector encodingAlgorithms{InitialCapacity, AlphabetMaximum, true};
    FastInfosetPrefixVector prefixes{InitialCapacity, TableMaximum};
    FastInfosetStringVector namespaceNames{InitialCapacity, TableMaximum};
    FastInfosetStringVector localNames{InitialCapacity, TableMaximum};
    FastInfosetStringVector otherNCNames{InitialCapacity, TableMaximum};
    FastInfosetStringVector otherUris{InitialCapacity, TableMaximum, true};
    FastInfosetStringVector attributeValues{InitialCapacity, TableMaximum, true};
    FastInfosetStringVector otherStrings{InitialCapacity, TableMaximum};
    FastInfosetStringBuffer characterContentChunks{InitialCapacity, TableMaximum, 512, TableMaximum};
    QualifiedNameVector elementNames{InitialCapacity, TableMaximum};
    QualifiedNameVector attributeNames{InitialCapacity, TableMaximum};

    // The twelve tables in X.891 order.
    QList<FastInfosetVector *> tables;
};

} // namespace Kavrin
