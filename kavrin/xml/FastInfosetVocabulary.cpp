/*
 * Groups the twelve tables of a vocabulary, hashes for writing and vectors for reading, and lists
 * them in one fixed order so that clearing and inheriting can loop over them.
 */
#include "kavrin/xml/FastInfosetVocabulary.h"

#include "kavrin/xml/FastInfosetConstants.h"

namespace Kavrin {

Vocabulary::Vocabulary() = default;
Vocabulary::~Vocabulary() = default;

HashVocabulary::HashVocabulary()
    : prefixes(FastInfoset::xmlPrefix(), 8)
    , namespaceNames(FastInfoset::xmlNamespaceName(), 8)
{
    tables = {&restrictedAlphabets, &encodingAlgorithms, &prefixes, &namespaceNames,
              &localNames, &otherNCNames, &otherUris, &attributeValues,
              &otherStrings, &characterContentChunks, &elementNames, &attributeNames};
}

HashVocabulary::~HashVocabulary() = default;

void HashVocabulary::clear()
{
    for (FastInfosetHash *table : tables)
        table->clear();
}

VectorVocabulary::VectorVocabulary()
{
    tables = {&restrictedAlphabets, &encodingAlgorithms, &prefixes, &namespaceNames,
              &localNames, &otherNCNames, &otherUris, &attributeValues,
              &otherStrings, &characterContentChunks, &elementNames, &attributeNames};
}

VectorVocabulary::~VectorVocabulary() = default;

void VectorVocabulary::useExternalVocabulary(const QString &uri, VectorVocabulary *external, bool clear)
{
    // Only the URI is compared: when it matches, a different external object or clear flag has no
    // effect.
    if (uri == externalVocabularyUri)
        return;
    externalVocabularyUri = uri;
    // Slot i must be the same table in both lists, or a table would inherit wrong entries or none.
    for (int i = 0; i < tables.size(); ++i)
        tables[i]->setParent(external ? external->tables[i] : nullptr, clear);
}

} // namespace Kavrin
