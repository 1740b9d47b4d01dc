#pragma once
// A component a channel record adds may take the record's parameters.

#include "game/data/BVTabReader.h"

class IChannelLink {
public:
    virtual ~IChannelLink() = default;
    virtual void ChannelLink(const BVTabLangMap& obj) = 0;
};
