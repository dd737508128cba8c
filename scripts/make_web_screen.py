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
    # The page fills the window with the picture at any scale, so the window
    # is narrowed until the picture is 1 x 640 x 480 with the key line and
    # the buttons under it: the README then shows it at a whole step, not
    # filtered.
    page.driver.set_window_size(960, 760)
    page.open()
    snapshots = web_page.Snapshots()
    page.wait_for_graphics("the title", snapshots.title_pixels)
    page.keys(" ")
    page.wait_for_graphics("the game-start menu", snapshots.game_pixels)
    for height in range(760, 500, -2):
        page.driver.set_window_size(960, height)
        shown = page.script("return [Quorvel.canvas.width, Quorvel.canvas.height]")
        if shown[0] <= 640:
            break
    if shown != [640, 480]:
        sys.exit(f"the picture is {shown[0]} x {shown[1]}, not 640 x 480: no window height gives it")
    picture = Image.open(io.BytesIO(page.driver.get_screenshot_as_png())).convert("L")
    picture.save(sys.argv[3], optimize=True)
finally:
    page.close()
    site.close()
