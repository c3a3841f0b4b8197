/*
 * Checks the resources built into the program by looking each one up by kind and id and then using
 * it as the player would. Image tests decode the bytes or go through the sprite and toolbar
 * loaders, and they need a running GUI. The sound and table tests use no fixture, so they don't
 * ask for a display.
 */
#include "resources/embedded_resources.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include "platform/sound/wave_player.h"
#include "player/imaging/pictures.h"
#include "player/frame/sound_playback.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// An id that isn't found gives an invalid image, so callers test IsOk() before reading sizes or
// pixels. Only Bitmap is read as BMP; icons, like Png entries, are decoded as PNG.
wxImage decode(ResourceKind kind, int id) {
  const auto bytes = findResource(kind, id);
  if (bytes.empty()) return wxImage();
  wxMemoryInputStream in(bytes.data(), bytes.size());
  wxImage image;
  image.LoadFile(in, kind == ResourceKind::Bitmap ? wxBITMAP_TYPE_BMP : wxBITMAP_TYPE_PNG);
  return image;
}

class ProgramResources : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no image code runs without the
  // GUI.
  void SetUp() override { ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run"; }
};

TEST_F(ProgramResources, PieceSheetsHoldSevenByTwoEqualFrames) {
  for (int id : {247, 274, 249, 238, 273, 271, 272, 6}) {
    CgdipSprite sheet(id, 7, 2);
    ASSERT_TRUE(sheet.isLoaded()) << id;
    EXPECT_EQ(sheet.image().GetWidth(), 7 * sheet.frameWidth()) << id;
    EXPECT_EQ(sheet.image().GetHeight(), 2 * sheet.frameHeight()) << id;
    // With seven frames across, this fixes the sheet's width at 7 * 170 = 1190 pixels.
    EXPECT_EQ(sheet.frameWidth(), 170) << id;  // the largest board cell at scale 100
    EXPECT_TRUE(sheet.image().HasAlpha() || sheet.image().HasMask()) << id;
  }
}

TEST_F(ProgramResources, BoardTexturesOfTypesSixToTwentyOne) {
  for (int id = 253; id <= 268; ++id) {
    const wxImage texture = decode(ResourceKind::Png, id);
    ASSERT_TRUE(texture.IsOk()) << id;
    EXPECT_GE(texture.GetWidth(), 64) << id;
  }
  for (int id : {250, 276, 277, 278}) EXPECT_TRUE(decode(ResourceKind::Png, id).IsOk()) << id;
}

TEST_F(ProgramResources, ToolbarStripsHoldTheirButtonsOnTheStripGrey) {
  struct Strip {
    int id, width, height, count;
  };
  const Strip strips[] = {{229, 32, 32, 11}, {230, 32, 32, 11}, {206, 16, 15, 11}, {209, 16, 15, 11},
                          {227, 32, 32, 9},  {228, 32, 32, 9},  {207, 16, 15, 9},  {208, 16, 15, 9}};
  for (const Strip& s : strips) {
    const wxImage strip = decode(ResourceKind::Bitmap, s.id);
    ASSERT_TRUE(strip.IsOk()) << s.id;
    // Buttons lie side by side in one row with no gaps: strip 229 must be 32 * 11 = 352 pixels
    // wide, strip 207 16 * 9 = 144.
    EXPECT_EQ(strip.GetWidth(), s.width * s.count) << s.id;
    EXPECT_EQ(strip.GetHeight(), s.height) << s.id;
    EXPECT_EQ(strip.GetRed(0, 0), 192) << s.id;
    const auto buttons = loadToolbarImages(s.id, s.width, s.height, s.count);
    EXPECT_EQ(buttons.size(), static_cast<size_t>(s.count)) << s.id;
  }
}

TEST_F(ProgramResources, FlagsPaletteIconsAndPreviewPieces) {
  for (int id = 182; id <= 186; ++id) EXPECT_TRUE(decode(ResourceKind::Bitmap, id).IsOk()) << id;
  EXPECT_TRUE(decode(ResourceKind::Bitmap, 275).IsOk());
  const wxImage preview = decode(ResourceKind::Bitmap, 173);
  ASSERT_TRUE(preview.IsOk());
  // Only divisibility is required, so the preview may change scale as long as it still cuts into 7
  // by 2 whole frames.
  EXPECT_EQ(preview.GetWidth() % 7, 0);
  EXPECT_EQ(preview.GetHeight() % 2, 0);
  for (int id : {31234, 31235}) EXPECT_TRUE(decode(ResourceKind::Icon, id).IsOk()) << id;
}

TEST(ProgramSounds, FiveWavesThatPlayFromMemory) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (int id = 148; id <= 152; ++id) {
    const auto wave = findResource(ResourceKind::Sound, id);
    ASSERT_FALSE(wave.empty()) << id;
    const int ms = platform::waveDurationMs(wave);
    EXPECT_GT(ms, 50) << id;
    EXPECT_LT(ms, 2000) << id;
  }
  EXPECT_TRUE(platform::playWaveFromMemory(findResource(ResourceKind::Sound, kSoundMove)));
  // The RIFF tag followed by only two bytes, too short for a complete header.
  const unsigned char notAWave[] = {'R', 'I', 'F', 'F', 0, 0};
  EXPECT_FALSE(platform::playWaveFromMemory(notAWave));
  EXPECT_FALSE(platform::playWaveFromMemory({}));
}

TEST(ProgramSounds, TheSoundSettingRules) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The setting is shared by the whole process, so it is put back at the end. The checks between
  // are EXPECTs, which don't return early and skip that.
  const std::uint32_t saved = soundOn;
  soundOn = 0;
  EXPECT_FALSE(playSoundResource(kSoundCheck));
  soundOn = 1;
  EXPECT_TRUE(playSoundResource(kSoundCheck));
  EXPECT_FALSE(playSoundResource(147));
  soundOn = saved;
}

TEST(ProgramResourcesTable, NoResourceTwice) {
  const auto all = embeddedResources();
  for (size_t i = 0; i < all.size(); ++i) {
    // An entry must hold at least one byte, since an empty result from findResource stands for an
    // absent id.
    EXPECT_LT(all[i].begin, all[i].end);
    // Starting at i + 1 compares each pair once and no entry with itself. The same id may appear
    // under different kinds.
    for (size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(all[i].kind == all[j].kind && all[i].id == all[j].id) << all[i].id;
    }
  }
  EXPECT_TRUE(findResource(ResourceKind::Png, 12345).empty());
}

}  // namespace
}  // namespace zm
