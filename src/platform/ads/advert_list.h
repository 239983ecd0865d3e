#pragma once
// Every advert object alive, in creation order. Adverts join at construction
// and leave at destruction; the presenter walks the list each frame.
#include <vector>

namespace gh {

class Advert;

const std::vector<Advert*>& LiveAdverts();
bool IsLive(const Advert* advert);

}  // namespace gh
