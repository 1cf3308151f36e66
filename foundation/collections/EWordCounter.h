#pragma once
// Counts how often each word occurs: a dictionary of hit counters keyed by the word,
// compared with case, as the model library uses it to list the fields of a model.
#include <cstdint>

#include "foundation/collections/EAssociative.h"

struct EHitCounter {
    friend bool operator==(const EHitCounter& a, const EHitCounter& b) { return a.hits == b.hits; }

    uint32_t hits = 0;
};

class EWordCounter : public FDictionnary<EHitCounter> {
public:
    // One more hit for the word, added with no hit when absent; returns its new count.
    uint32_t Hit(const Chaine& word)
    {
        const int i = Find(word, kFindOrAdd);
        return ++(*this)[static_cast<unsigned>(i)].value.hits;
    }

    // 0 for a word never hit.
    uint32_t HitsOf(const Chaine& word)
    {
        const int i = Find(word, kFindExact);
        return i < 0 ? 0 : this->GetAt(static_cast<unsigned>(i)).value.hits;
    }
};
