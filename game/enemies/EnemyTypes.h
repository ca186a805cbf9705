// The enumerations every enemy shares: how it starts, detects, attacks, reacts and dies.
#pragma once

enum class ATTACKTYPE { RANGE = 0, MELEE = 1, THROW = 2, CALLMINION = 3, BOMBER = 4, NONE = 5 };
enum class STARTACTION { PATROL = 0, AIMPLAYER = 1, CHASING = 2, STAND = 3 };
enum class DETECTPLAYER { WalkAndCheckAttack = 0, RunAndCheckAttack = 1, RushIntoPlayer = 2, Alarm = 3 };
enum class DISMISSDETECTPLAYER { WalkAndPatrol = 0, RunAndPatrol = 1, Stand = 2 };
/// RUN and HIT are part of the set but never entered.
enum class ENEMYSTATE { SPAWNING = 0, IDLE = 1, ATTACK = 2, RUSHINTOPLAYER = 3, WALK = 4, RUN = 5, HIT = 6, DEATH = 7, EATING = 8 };
enum class ENEMYEFFECT { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, EXPLOSION = 4 };
enum class STARTBEHAVIOR { NONE = 0, EATING = 1, BURROWUP = 2, PARACHUTE = 3, JUMPUP = 4 };
enum class DIEBEHAVIOR { NORMAL = 0, BLOWUP = 1, FALLOUT = 2 };
enum class HITBEHAVIOR { ChasePlayer = 0, NONE = 1, CANKNOCKBACK = 2 };
enum class PLAYERDIEBEHAVIOR { IDLE = 0, EATING = 1 };
enum class ENEMYTYPE { ONGROUND = 0, INWATER = 1, FLY = 2 };
/// What kind of bullet delivered a hit: explosions blow the body apart, shocks stun.
enum class BulletFeature { Normal = 0, Explosion = 1, Shocking = 2 };
