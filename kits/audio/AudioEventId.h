#pragma once
// The sound event ids every caller plays by. The values are fixed: the registry asset
// stores them. The member names are also a vocabulary that callers parse ignoring case.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/format/EnumNames.h"

namespace AudioKit {

enum class AudioEventId : std::int32_t {
  None = 0,
  WinPopup = 8,
  ClickX = 22,
  SoundAll = 49,
  ClickSetting = 90,
  BongRoi = 91,
  ClickCaiDat = 92,
  ClickBubble = 94,
  LapSai = 95,
  LapDung = 96,
  NhanXu = 97,
  Swoosh = 98,
  TapBongBong = 99,
  VaCham = 100,
  Win = 101,
  Pop = 102,
  LanSongChuyenMan = 103,
  NewPowerUp = 104,
  XuBay = 105,
  BachTuocBoiXuong = 106,
  Fail = 107,
  LapXong = 108,
  TovarCannonShot = 120,
  TovarBallHitGround = 121,
  TovarBlockerHit = 122,
  TovarLevelWin = 123,
  TovarLevelFail = 124,
  TovarHitCan = 130,
  TovarBreakCan = 131,
  TovarHitJamJar = 132,
  TovarBreakJamJar = 133,
  TovarHitStone = 134,
  TovarBreakStone = 135,
  TovarHitWormhole = 136,
  TovarBreakWormhole = 137,
  TovarHitBox = 138,
  TovarBreakBox = 139,
  TovarHitTnt = 140,
  TovarBreakTnt = 141,
  TovarHitIce = 142,
  TovarBreakIce = 143,
  TovarHitDisc = 144,
  TovarBreakDisc = 145,
  TovarHitPaper = 146,
  TovarBreakPaper = 147,
  TovarHitPlastic = 148,
  TovarBreakPlastic = 149,
  TovarUnlockReveal = 150,
  TovarBoosterLocked = 151,
  BoomTNT = 152,
  BanBoomRa = 153,
  BanNhieuDan = 154,
  BanRaNgoaiChamVaoNen = 155,
  BanThuong = 156,
  BanVaoHopGo = 157,
  BanVaoHopSat = 158,
  BanVaoHopDa = 159,
  BanVoChaiNuoc = 160,
  BanDanTo = 161,
  ClickXSwoosh = 162,
  ClickBoom = 163,
  ClickMuaHang = 164,
  ClickMoCaiDat = 165,
  ClickQuaBongNgoiSao = 166,
  ClickSungTo = 167,
  ClickTenLua = 168,
  HienBangMuaTroGiup = 169,
  HopGiayRoi = 170,
  HopGoRoiVo = 171,
  HopSatRoi = 172,
  MoShop = 173,
  PhongTenLua = 174,
  Play = 175,
  SoundTap = 176,
  ThoatKhoiShopGiaoDien = 177,
  TenLuaBanTrung = 178,
  DaRoiVo = 179,
};

QV_ENUM_NAMES(AudioEventId, None, WinPopup, ClickX, SoundAll, ClickSetting, BongRoi, ClickCaiDat, ClickBubble, LapSai,
              LapDung, NhanXu, Swoosh, TapBongBong, VaCham, Win, Pop, LanSongChuyenMan, NewPowerUp, XuBay,
              BachTuocBoiXuong, Fail, LapXong, TovarCannonShot, TovarBallHitGround, TovarBlockerHit, TovarLevelWin,
              TovarLevelFail, TovarHitCan, TovarBreakCan, TovarHitJamJar, TovarBreakJamJar, TovarHitStone,
              TovarBreakStone, TovarHitWormhole, TovarBreakWormhole, TovarHitBox, TovarBreakBox, TovarHitTnt,
              TovarBreakTnt, TovarHitIce, TovarBreakIce, TovarHitDisc, TovarBreakDisc, TovarHitPaper,
              TovarBreakPaper, TovarHitPlastic, TovarBreakPlastic, TovarUnlockReveal, TovarBoosterLocked, BoomTNT,
              BanBoomRa, BanNhieuDan, BanRaNgoaiChamVaoNen, BanThuong, BanVaoHopGo, BanVaoHopSat, BanVaoHopDa,
              BanVoChaiNuoc, BanDanTo, ClickXSwoosh, ClickBoom, ClickMuaHang, ClickMoCaiDat, ClickQuaBongNgoiSao,
              ClickSungTo, ClickTenLua, HienBangMuaTroGiup, HopGiayRoi, HopGoRoiVo, HopSatRoi, MoShop, PhongTenLua,
              Play, SoundTap, ThoatKhoiShopGiaoDien, TenLuaBanTrung, DaRoiVo)

// Every member, in ascending value order (None first).
std::span<const AudioEventId> AllAudioEventIds();
// The member name; empty for a value that names no member.
std::string_view ToString(AudioEventId id);
// A member name compared ignoring ASCII case; false (out untouched) for anything else.
bool TryParseAudioEventId(std::string_view name, AudioEventId& out);

}  // namespace AudioKit
