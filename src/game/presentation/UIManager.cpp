#include "game/presentation/UIManager.h"

namespace hop {

void UIManager::Reflect(FieldVisitor& v) {
    v.Visit("startScreen", startScreen);
    v.Visit("gameScreen", gameScreen);
    v.Visit("optionsScreen", optionsScreen);
    v.Visit("failScreen", failScreen);
    v.Visit("wonScreen", wonScreen);
}

void UIManager::ShowCurrentLevelNumber(int32_t) {}

void UIManager::ShowTotalDiamondCount(int32_t) {}

void UIManager::OpenWonScreen() {}

void UIManager::OpenFailScreen() {}

}  // namespace hop
