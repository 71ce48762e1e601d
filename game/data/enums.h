#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The enumerations that the whole game shares. Their numbers are stored in the save record and in
// the content files' meaning, so they never change; new values take new numbers.
namespace vantorel {

// A Vazodo Rero day's special ability (effects in combat).
enum class Ability {
    None = 0,
    StartBigger = 1,
    Piercing = 2,
    Explosive = 3,
    MoveFaster = 4,
    BulletPlus = 5,
    AttackBehind = 6,
    CrossAttack = 7,
    TripleArrow = 8,
    Revive = 9,
    DiagonalAttack = 10,
    NailTrap = 11,
    BladeCircle = 12,
    Continuous = 13,
    WallBreak = 14,
    ChasingWeapon = 15,
    GrowingBullet = 16,
    GoldMiner = 17,
};

// The four Vazodo Rero upgrades; also the index into GameSave::updateProperty.
enum class Property { ShieldTime = 0, MoveSpeed = 1, AttackRange = 2, BulletCap = 3 };

// The bonus a character skin gives.
enum class Property_CharSkin { None = 0, Move_Speed = 1, Range = 2, Gold = 3 };

// The kind of a character skin; every single piece comes before the first Set in the catalogue.
enum class CharSkin_Type { None = 0, Hat = 1, Pants = 2, Shield = 3, Set = 4 };

// The bones a skin piece can hang on; also the index of the rig's attachment slots.
enum class CharSkin_Skeleton {
    None = 0,
    Head = 1,
    Pants = 2,
    L_Hand = 3,
    Spine2 = 4,
    L_Foot = 5,
    R_Foot = 6,
    Spine = 7,
    R_Hand = 8,
    L_Shoulder = 9,
    L_Arm = 10,
    L_ForeArm = 11,
};

enum class ZombieType { None = 0, Zombie = 1, Zombie_Hat = 2, Dog = 3, Boss = 4 };

// What a fighter is doing.
enum class Char_State { None = 0, OutGame = 1, Free = 2, Attack = 3, Dead = 4 };

// The animation and behaviour step of a fighter.
enum class Ani_State {
    None = 0,
    Idle = 1,
    Walk = 2,
    Run = 3,
    Attack = 4,
    Dance = 5,
    Dead = 6,
    Win = 7,
    OutGame_Dead = 8,
    OutGame_Idle = 9,
    Free_Run = 10,
    Free_Idle = 11,
    Attack_RunToEnemy = 12,
    Attack_IdleStartAutoAttack = 13,
    Attack_IdleDelayAttack = 14,
    Attack_IdleWaitAttack = 15,
    Attack_Attack = 16,
    Attack_IdleAfterAttack = 17,
    Attack_RunToDodge = 18,
    Dead_Dead = 19,
    Ulti = 20,
    Attack_Ulti = 21,
    Attack_Zombie = 22,
};

// Boolean animator parameters; the parameter's name in the animation controller is the value's name.
enum class Ani_Parameter {
    IsIdle = 0,
    IsDead = 1,
    IsAttack = 2,
    IsWalk = 3,
    IsWin = 4,
    IsDance = 5,
    IsUlti = 6,
    IsBite = 7
};

// The forms; each has a scene of the same name.
enum class FormUI {
    None = 0,
    FormMainMenu = 1,
    FormGamePlay_0 = 2,
    FormZombieCity = 3,
    FormTutorial = 4,
    FormGamePlay_1 = 5,
    FormGamePlay_2 = 6,
};

enum class PopupUI {
    None = 0,
    PopupDialog = 1,
    PopupMode = 2,
    PopupWeapon = 3,
    PopupEndGame = 4,
    PopupRankUp = 5,
    PopupRate = 6,
    PopupRevive = 7,
    PopupPause = 8,
    PopupAbility = 9,
    PopupSkinChar = 10,
    PopupLeaderBoard = 11,
    PopupChangeAvatar = 12,
    PopupOffer = 13,
    PopupEarning = 14,
    PopupShareImage = 16,
    PopupUnlockZombieCity = 18,
};

// Value ↔ name tables, so that content files name values ("Hat", "FormGamePlay_1") and log lines
// can print them.
template <class E>
struct EnumNames;

#define VANTOREL_ENUM_NAMES(E, ...)                                                                 \
    template <>                                                                                     \
    struct EnumNames<E> {                                                                           \
        static constexpr auto table = std::to_array<std::pair<E, std::string_view>>({__VA_ARGS__}); \
    }

VANTOREL_ENUM_NAMES(Ability, {Ability::None, "None"}, {Ability::StartBigger, "StartBigger"},
                    {Ability::Piercing, "Piercing"}, {Ability::Explosive, "Explosive"},
                    {Ability::MoveFaster, "MoveFaster"}, {Ability::BulletPlus, "BulletPlus"},
                    {Ability::AttackBehind, "AttackBehind"}, {Ability::CrossAttack, "CrossAttack"},
                    {Ability::TripleArrow, "TripleArrow"}, {Ability::Revive, "Revive"},
                    {Ability::DiagonalAttack, "DiagonalAttack"}, {Ability::NailTrap, "NailTrap"},
                    {Ability::BladeCircle, "BladeCircle"}, {Ability::Continuous, "Continuous"},
                    {Ability::WallBreak, "WallBreak"}, {Ability::ChasingWeapon, "ChasingWeapon"},
                    {Ability::GrowingBullet, "GrowingBullet"}, {Ability::GoldMiner, "GoldMiner"});
VANTOREL_ENUM_NAMES(Property, {Property::ShieldTime, "ShieldTime"}, {Property::MoveSpeed, "MoveSpeed"},
                    {Property::AttackRange, "AttackRange"}, {Property::BulletCap, "BulletCap"});
VANTOREL_ENUM_NAMES(Property_CharSkin, {Property_CharSkin::None, "None"},
                    {Property_CharSkin::Move_Speed, "Move_Speed"}, {Property_CharSkin::Range, "Range"},
                    {Property_CharSkin::Gold, "Gold"});
VANTOREL_ENUM_NAMES(CharSkin_Type, {CharSkin_Type::None, "None"}, {CharSkin_Type::Hat, "Hat"},
                    {CharSkin_Type::Pants, "Pants"}, {CharSkin_Type::Shield, "Shield"},
                    {CharSkin_Type::Set, "Set"});
VANTOREL_ENUM_NAMES(CharSkin_Skeleton, {CharSkin_Skeleton::None, "None"}, {CharSkin_Skeleton::Head, "Head"},
                    {CharSkin_Skeleton::Pants, "Pants"}, {CharSkin_Skeleton::L_Hand, "L_Hand"},
                    {CharSkin_Skeleton::Spine2, "Spine2"}, {CharSkin_Skeleton::L_Foot, "L_Foot"},
                    {CharSkin_Skeleton::R_Foot, "R_Foot"}, {CharSkin_Skeleton::Spine, "Spine"},
                    {CharSkin_Skeleton::R_Hand, "R_Hand"}, {CharSkin_Skeleton::L_Shoulder, "L_Shoulder"},
                    {CharSkin_Skeleton::L_Arm, "L_Arm"}, {CharSkin_Skeleton::L_ForeArm, "L_ForeArm"});
VANTOREL_ENUM_NAMES(ZombieType, {ZombieType::None, "None"}, {ZombieType::Zombie, "Zombie"},
                    {ZombieType::Zombie_Hat, "Zombie_Hat"}, {ZombieType::Dog, "Dog"},
                    {ZombieType::Boss, "Boss"});
VANTOREL_ENUM_NAMES(Char_State, {Char_State::None, "None"}, {Char_State::OutGame, "OutGame"},
                    {Char_State::Free, "Free"}, {Char_State::Attack, "Attack"}, {Char_State::Dead, "Dead"});
VANTOREL_ENUM_NAMES(Ani_State, {Ani_State::None, "None"}, {Ani_State::Idle, "Idle"},
                    {Ani_State::Walk, "Walk"}, {Ani_State::Run, "Run"}, {Ani_State::Attack, "Attack"},
                    {Ani_State::Dance, "Dance"}, {Ani_State::Dead, "Dead"}, {Ani_State::Win, "Win"},
                    {Ani_State::OutGame_Dead, "OutGame_Dead"}, {Ani_State::OutGame_Idle, "OutGame_Idle"},
                    {Ani_State::Free_Run, "Free_Run"}, {Ani_State::Free_Idle, "Free_Idle"},
                    {Ani_State::Attack_RunToEnemy, "Attack_RunToEnemy"},
                    {Ani_State::Attack_IdleStartAutoAttack, "Attack_IdleStartAutoAttack"},
                    {Ani_State::Attack_IdleDelayAttack, "Attack_IdleDelayAttack"},
                    {Ani_State::Attack_IdleWaitAttack, "Attack_IdleWaitAttack"},
                    {Ani_State::Attack_Attack, "Attack_Attack"},
                    {Ani_State::Attack_IdleAfterAttack, "Attack_IdleAfterAttack"},
                    {Ani_State::Attack_RunToDodge, "Attack_RunToDodge"}, {Ani_State::Dead_Dead, "Dead_Dead"},
                    {Ani_State::Ulti, "Ulti"}, {Ani_State::Attack_Ulti, "Attack_Ulti"},
                    {Ani_State::Attack_Zombie, "Attack_Zombie"});
VANTOREL_ENUM_NAMES(Ani_Parameter, {Ani_Parameter::IsIdle, "IsIdle"}, {Ani_Parameter::IsDead, "IsDead"},
                    {Ani_Parameter::IsAttack, "IsAttack"}, {Ani_Parameter::IsWalk, "IsWalk"},
                    {Ani_Parameter::IsWin, "IsWin"}, {Ani_Parameter::IsDance, "IsDance"},
                    {Ani_Parameter::IsUlti, "IsUlti"}, {Ani_Parameter::IsBite, "IsBite"});
VANTOREL_ENUM_NAMES(FormUI, {FormUI::None, "None"}, {FormUI::FormMainMenu, "FormMainMenu"},
                    {FormUI::FormGamePlay_0, "FormGamePlay_0"}, {FormUI::FormZombieCity, "FormZombieCity"},
                    {FormUI::FormTutorial, "FormTutorial"}, {FormUI::FormGamePlay_1, "FormGamePlay_1"},
                    {FormUI::FormGamePlay_2, "FormGamePlay_2"});
VANTOREL_ENUM_NAMES(PopupUI, {PopupUI::None, "None"}, {PopupUI::PopupDialog, "PopupDialog"},
                    {PopupUI::PopupMode, "PopupMode"}, {PopupUI::PopupWeapon, "PopupWeapon"},
                    {PopupUI::PopupEndGame, "PopupEndGame"}, {PopupUI::PopupRankUp, "PopupRankUp"},
                    {PopupUI::PopupRate, "PopupRate"}, {PopupUI::PopupRevive, "PopupRevive"},
                    {PopupUI::PopupPause, "PopupPause"}, {PopupUI::PopupAbility, "PopupAbility"},
                    {PopupUI::PopupSkinChar, "PopupSkinChar"},
                    {PopupUI::PopupLeaderBoard, "PopupLeaderBoard"},
                    {PopupUI::PopupChangeAvatar, "PopupChangeAvatar"}, {PopupUI::PopupOffer, "PopupOffer"},
                    {PopupUI::PopupEarning, "PopupEarning"}, {PopupUI::PopupShareImage, "PopupShareImage"},
                    {PopupUI::PopupUnlockZombieCity, "PopupUnlockZombieCity"});

#undef VANTOREL_ENUM_NAMES

// The value's name ("GoldMiner"); an empty name for a number outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::table) {
        if (v == value) return name;
    }
    return {};
}

// The value of a name, exactly as written (case-sensitive); none for an unknown name.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::table) {
        if (n == name) return v;
    }
    return std::nullopt;
}

// True when the number is one of the enumeration's values (stored numbers are checked with it).
template <class E>
constexpr bool EnumIsDefined(int number) {
    for (const auto& [v, n] : EnumNames<E>::table) {
        if (static_cast<int>(v) == number) return true;
    }
    return false;
}

}  // namespace vantorel
