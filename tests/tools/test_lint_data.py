#!/usr/bin/python3
"""The data lint on the shipped Data/ with a small mission content set (fixtures/lint): clean as it
stands, and one finding for each kind of fault broken into it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LINT = os.path.join(ROOT, "tools", "lint_data.py")
CONTENT = os.path.join(HERE, "fixtures", "lint", "Data")

# (file, text in it, replacement, what the finding says); a file that is not there is written with the
# replacement text.
FAULTS = [
    ("Data/List/PodWeaponList.ndx", "Bomb.ndx", "Bomb.txt", "does not exist"),
    ("Data/Unit/Drone.ndx", "{Param ", "{Params ", "has no Param section"),
    ("Data/Attack/Bullet.ndx", "{Effect {File Path = \"Data/Effect/Spark.ndx\" } }", "",
     "EndEffect Spark is not in its Effect list"),
    ("Data/Sprite/Floor.ndx", "Piece = \"RockTop\" Size", "Piece = \"RockTip\" Size", "shows piece RockTip"),
    ("Data/Unit/Craft.ndx", "{Engine Bone = \"Engine\"", "{Engine Bone = \"Tail\"", "sits on bone Tail"),
    ("Data/Weapon/Homing.ndx", "CursorOpenAnime = \"Open\"", "CursorOpenAnime = \"Opening\"",
     "CursorOpenAnime Opening is not an anime"),
    ("Data/Sprite/Menu/SelWeap.ndx", "Name = \"Power\" Font = \"Font16\"", "Name = \"Power\" Size = \"8,8\"",
     "must be a Font bone"),
    ("Data/Sprite/Menu/HudMain.ndx", "Name = \"MainIcon\" Piece = \"Blank\"", "Name = \"MainIcon\" Font = \"Font16\"",
     "sets the picture of bone MainIcon"),
    ([("Data/Weapon/Old/Homing.ndx", None, "{Param AttackPath = \"Data/Attack/Bullet.ndx\" Ammo = \"1\" }"),
      ("Data/List/SideWeaponList.ndx", "Homing.ndx\" }", "Homing.ndx\" }\n{Weapon Path = \"Data/Weapon/Old/Homing.ndx\" }")],
     None, None, "shares its name key \"Homing\""),
    ("Data/List/Technology.ndx", "{Chem ", "{\uff23hem ", "cannot be written into the save file"),
    ("Data/Attack/Bullet.ndx", "{Effect", "{Attack {File Path = \"Data/Attack/Bullet.ndx\" } }\n{Effect",
     "spawns itself"),
    ("Data/Effect/Spark.ndx", "{Particle\n", "{Particle\n\t{Effect Name = \"Again\" Path = \"Data/Effect/Spark.ndx\" }\n",
     "starts itself"),
    ("Data/Sprite/Floor.ndx", "{Bone {Bone", "{Bone {Bone Name = \"Again\" Frame = \"Data/Sprite/Floor.ndx\" } {Bone",
     "nests itself"),
    ("Data/Weapon/Vulcan.ndx", "Name = \"Vulcan Cannon\"", "Name = \"\u9b31 Cannon\"", "needs glyphs"),
    ("Data/Weapon/Bomb.ndx", "Ammo = \"20\"", "Ammo = \"0\"", "Ammo 0"),
    ("Data/Attack/Bullet.ndx", "Pierce = \"1\"", "Pierce = \"0\"", "every hit does half damage"),
    ("Data/Unit/Drone.ndx", "Life = \"20\" Core", "Core", "Core part Body has no Life"),
    ("Data/Player/Player.ndx", "ZoomMax = \"0.8\"", "ZoomMax = \"0\"", "ZoomMax 0"),
    ("Data/Weapon/Homing.ndx", "Range = \"40\"", "Range = \"0\"", "Lockon Range 0"),
    ("Data/Enemy/Drone.ndx", "{State Name = \"Chase\"", "{State Name = \"Hunt\"", "changes to Hunt"),
    ("Data/Enemy/Drone.ndx", "{MoveTarget", "{MoveToTarget", "means nothing to enemy programs"),
    ("Data/Menu/Title.ndx", "Down = \"Exit\"", "Down = \"Quit\"", "goes down to Quit"),
    ("Data/Menu/Title.ndx", "{Notify Name = \"Start\" }", "{Notify Name = \"Begin\" }", "notifies \"Start\""),
    ("Data/Menu/Pause.ndx", "{Menu", "{Menu Root = \"Main\"", "the pause never ends"),
    ("Data/Sprite/Menu/HudMain.ndx", "Name = \"LongOpen\"", "Name = \"LongOn\"", "lacks the anime LongOpen"),
    ("Data/Mission/M01.ndx", "{Clear {AllDefeat } }", "", "never says Clear"),
    ("Data/Mission/M01.ndx", "Point = \"E1\"", "Point = \"E9\"", "Enemy Point E9 is no point"),
    ("Data/Map/Plain.ndx", "PlayerPoint = \"Start\"", "PlayerPoint = \"Begin\"", "PlayerPoint Begin is no Point"),
    ("Data/Enemy/Drone.ndx", "{Search FrontRange", "{Seek FrontRange", "has no Search"),
    ("Data/Sprite/Marker.ndx", "Name = \"Danger\"", "Name = \"Alert\"", "lacks the anime Danger"),
    ("Data/List/MissionList.ndx", "{Condition Name = \"Tutorial\" }", "{Condition Name = \"M00\" }",
     "waits for M00"),
    ("Data/Sprite/Menu/SelTop.ndx", "{Array Name = \"M01\"", "{Array Name = \"M1\"", "needs a piece \"M01\""),
    ("Data/Equip/Armor.ndx", "Name = \"Defense\"", "Name = \"Defence\"", "modifier Defence is none"),
    ("Data/Sprite/Menu/Title.ndx", "{Bone Name = \"Near\"", "{Bone Name = \"Nearby\"", "keys bone Near"),
    ("Data/Menu/Debriefing.ndx", "{Combo ", "{Slider ", "object Speed must be a combo widget"),
]


def run_lint(root, *extra):
    out = subprocess.run([sys.executable, LINT, "--root", root] + list(extra), capture_output=True, text=True)
    return out.returncode, out.stdout


class LintTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="lint_")
        shutil.copytree(os.path.join(ROOT, "Data"), os.path.join(self.dir, "Data"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def add_content(self):
        shutil.copytree(CONTENT, os.path.join(self.dir, "Data"), dirs_exist_ok=True)

    def test_shipped_data_is_clean_with_the_mission_content_pending(self):
        code, out = run_lint(self.dir, "--pending", "Data/List", "Data/Player", "Data/Mission")
        self.assertEqual(code, 0, out)

    def test_the_shipped_data_is_clean(self):
        code, out = run_lint(self.dir)
        self.assertEqual(code, 0, out)

    def test_missing_fixed_files_are_findings(self):
        for path in ("Data/List/MissionList.ndx", "Data/Player/Player.ndx", "Data/Mission/Tutorial.ndx"):
            os.remove(os.path.join(self.dir, path))
        code, out = run_lint(self.dir)
        self.assertEqual(code, 1)
        for path in ("Data/List/MissionList.ndx", "Data/Player/Player.ndx", "Data/Mission/Tutorial.ndx"):
            self.assertIn(path + ":0:", out)

    def test_the_mission_content_fixture_is_clean(self):
        self.add_content()
        code, out = run_lint(self.dir)
        self.assertEqual(code, 0, out)

    def test_each_fault_is_found(self):
        self.add_content()
        for path, old, new, said in FAULTS:
            edits = path if isinstance(path, list) else [(path, old, new)]
            with self.subTest(path=edits[0][0], fault=said):
                kept = []
                try:
                    for file, text, replacement in edits:
                        full = os.path.join(self.dir, file)
                        original = None
                        if text is not None:
                            with open(full, "rb") as f:
                                original = f.read()
                            self.assertIn(text.encode("cp932"), original, "the fixture changed: %s" % file)
                            changed = original.replace(text.encode("cp932"), replacement.encode("cp932"), 1)
                        else:
                            os.makedirs(os.path.dirname(full), exist_ok=True)
                            changed = replacement.encode("cp932")
                        kept.append((full, original))
                        with open(full, "wb") as f:
                            f.write(changed)
                    code, out = run_lint(self.dir)
                finally:
                    for full, original in kept:
                        if original is None:
                            os.remove(full)
                        else:
                            with open(full, "wb") as f:
                                f.write(original)
                self.assertEqual(code, 1, out)
                self.assertIn(said, out)

    def test_findings_name_the_file_and_line(self):
        self.add_content()
        full = os.path.join(self.dir, "Data/Weapon/Bomb.ndx")
        with open(full, "w") as f:
            f.write("\n\n{Param AttackPath = \"Data/Attack/Bullet.ndx\" Ammo = \"0\" Name = \"Bombs\" Icon = \"IcBomb\" }\n")
        code, out = run_lint(self.dir)
        self.assertIn("Data/Weapon/Bomb.ndx:3: weapon Data/Weapon/Bomb.ndx: Ammo 0", out)


if __name__ == "__main__":
    unittest.main()
