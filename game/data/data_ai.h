#pragma once

namespace vantorel {

// One bot behaviour profile. Times are seconds; a Min/Max pair is drawn uniformly between its
// ends (both included) when the bot enters the state it paces; a rate is a percentage compared
// with a random integer 0..99.
struct Data_AI {
    int rate_MoveToEnemy =
        0;  // entering Attack_IdleDelayAttack: chance the timer comes from time_MoveToEnemy
    float time_MoveToEnemy_Min = 0, time_MoveToEnemy_Max = 0;
    bool isMoveRangeAttack = false;  // when that draw fails, the timer comes from time_MoveRangeAttack
    float time_MoveRangeAttack_Min = 0, time_MoveRangeAttack_Max = 0;
    float time_DelayAttack_Min = 0, time_DelayAttack_Max = 0;  // time spent in Attack_RunToEnemy
    float time_Attack_Min = 0, time_Attack_Max = 0;            // how long it keeps throwing before it dodges
    int rate_NewNode = 0;  // in Attack_IdleAfterAttack: chance to pick a new destination
    float time_MoveDodge_Min = 0, time_MoveDodge_Max = 0;            // time in Attack_RunToDodge
    float time_MoveEnemy_Run_Min = 0, time_MoveEnemy_Run_Max = 0;    // time in Free_Run
    float time_MoveEnemy_Idle_Min = 0, time_MoveEnemy_Idle_Max = 0;  // time in Free_Idle
    float rate_MoveToItem = 0;  // chance to divert to an energy pickup within reach, percent
    bool isNoAttack = false;    // never attacks; its weapon model is hidden

    bool operator==(const Data_AI&) const = default;
};

}  // namespace vantorel
