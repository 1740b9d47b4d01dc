#include "game/flow/Launch.h"

#include "framework/core/GVExecuteMgr.h"
#include "game/data/BVConfig.h"
#include "game/data/BVConfigTables.h"
#include "game/data/BVEvent.h"
#include "game/data/BVUserDataManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

void Launch::StartUp() {
    rt::Log::Info("Brevane: launch sequence started");
    _initBrevane();
}

void Launch::_initBrevane() {
    GVExecuteMgr::SP()->Init(BVExecuteTag::TagMaxNum);
    _initRes();
    _initCfg();
    BVUserDataManager::SP()->Init();
}

void Launch::_initRes() { BVConfig::SP()->Init(); }

void Launch::_initCfg() { BVInitConfigTables(); }

void BVRegisterLaunch() {
    rt::TypeRegistry::Get().RegisterClass("Brevane", "Launch", [] { return std::make_unique<Launch>(); });
}
