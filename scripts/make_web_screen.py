"""Takes the README's picture of the web page: the game-start menu in headless
Chromium, the whole window with the key line and the buttons.
Usage: /usr/bin/python3 scripts/make_web_screen.py build-web/site build/tools/snapshot/snapshot docs/web_page.png"""

import io
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
os.environ["QUORVEL_SITE"] = os.path.abspath(sys.argv[1])
os.environ["QUORVEL_SNAPSHOT"] = os.path.abspath(sys.argv[2])
import web_page  # noqa: E402
from PIL import Image  # noqa: E402

site = web_page.Site()
page = web_page.Page(site)
try:
    # Room for the picture at 1 x 640 x 480 with the key line under it, so
    # the README shows it at a whole step, not shrunk.
    page.driver.set_window_size(960, 760)
    page.open()
    snapshots = web_page.Snapshots()
    page.wait_for_graphics("the title", snapshots.title_pixels)
    page.keys(" ")
    page.wait_for_graphics("the game-start menu", snapshots.game_pixels)
    shown = page.script("return [Quorvel.canvas.width, Quorvel.canvas.height]")
    if shown[0] % 640 or shown[1] % 480:
        sys.exit(f"the picture is {shown[0]} x {shown[1]}, not a whole step of 640 x 480: give the window more room")
    picture = Image.open(io.BytesIO(page.driver.get_screenshot_as_png())).convert("L")
    picture.save(sys.argv[3], optimize=True)
finally:
    page.close()
    site.close()
