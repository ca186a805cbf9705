// An arena fight: groups of creatures placed in the level stay frozen until the hero walks into
// the area; then the hero is held while the camera pans to a point and back under a warning,
// and the groups come alive, all at once or one after another. The cleared banner and the
// level's key follow the last one.
#pragma once

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "contracts/ICameraFollow.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Contacts2D.h"

class GroupEnemySystem : public engine::Behaviour, public engine::ITriggerHandler {
public:
    enum class SHOWENEMYTYPE { ShowAll = 0, OneByOne = 1 };
    enum class GETKEYTYPE { KEY = 0, NOKEY = 1 };

    /// The members of one group: any objects with behaviour components (creatures, bosses).
    struct GroupMiniEnemy {
        std::vector<engine::Ref<engine::Object>> miniGroup;
    };

    SHOWENEMYTYPE showEnemyType = SHOWENEMYTYPE::ShowAll;
    /// The hero has come in and the announcement is over.
    bool isWorked = false;
    std::vector<GroupMiniEnemy> EnemyGroup;
    /// The order of appearance: group numbers from 1, one entry per group.
    std::vector<int> showOrderGroup;
    /// Send each member's components trySendAMessage, then "IPlay", when they come alive.
    bool sendMessage = false;
    std::string trySendAMessage = "Play";
    /// Index into showOrderGroup of the next group to show.
    int currentGroup = 0;
    SoundManager::Clip soundShowUp;
    /// Looped while the camera pans.
    SoundManager::Clip soundWarning;
    SoundManager::Clip soundClean;
    SoundManager::Clip soundGetKey;
    engine::Ref<engine::AudioSource> soundWarningScr;
    /// Where the camera pans to (its x and y; the camera keeps its depth).
    engine::Ref<engine::Transform> targetCameraLook;
    bool isCameraLooking = false;
    engine::Ref<ICameraFollow> mainCamera;
    engine::Vec3 mainCameraStartPoint{};
    float moveCameraPercent = 0;
    /// The pan is on its way out (true) or back (false).
    bool moveCameraToTarget = true;
    /// Pan progress per second; each leg takes 1 / moveCameraSpeed seconds.
    float moveCameraSpeed = 5;
    GETKEYTYPE getKeyType = GETKEYTYPE::KEY;
    /// Every member component frozen at load or brought to life later.
    std::vector<engine::Ref<engine::Component>> listMono;
    /// The members that must be gone (destroyed or inactive) before the next step.
    std::vector<engine::Ref<engine::Object>> listEnemyNeedKill;
    /// All done; the system no longer updates.
    bool isFinishUse = false;
    bool isShowingNextGroup = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Brings the next group in the order to life, one component a frame.
    engine::Routine ShowNextGroup();
    /// Brings every frozen member to life at once.
    void ShowAllEnemy();
    /// The fight is won: cleared sound and banner, and the key unless NOKEY.
    void KillTheLastEnemyEvent();
    /// Members of listEnemyNeedKill that still exist and are active.
    int EnemiesLeft() const;

protected:
    void Awake() override;
    void Update() override;

private:
    /// Freezes every member: components disabled, and in OneByOne all but the first group hidden.
    void InitCo();
    engine::Routine Announce();
    void MoveCamera();
    /// The members of group `number` (from 1), or null when there is no such group.
    const GroupMiniEnemy* Group(int number) const;
    void ActivateGroup(const GroupMiniEnemy& group) const;
    /// Sends trySendAMessage, then "IPlay", to one component (when sendMessage is set).
    void SendStart(engine::Component& component) const;

    bool announced_ = false;
};
