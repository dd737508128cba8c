// A point of the page read as the PC's pointer on the picture, at the sizes
// the page shows it: a phone upright and sideways, a desktop, a fraction of
// a CSS pixel off a whole number.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { siteModule } from "./site.mjs";

const { pcPoint } = await siteModule("input.js");

const PICTURES = [
  { left: 4, top: 76.5, width: 672, height: 504 },       // a desktop window, 1000 x 800
  { left: 4, top: 4, width: 382, height: 286.5 },        // a phone upright, 390 x 844
  { left: 4, top: 4, width: 509.33, height: 382 },       // a phone sideways, 844 x 390
  { left: 0, top: 0, width: 640, height: 480 },          // the monitor's own size
];

// The page point at a fraction of the PC's pixel (x, y) on a picture.
function at(box, x, y, fx = 0.5, fy = 0.5) {
  return [box.left + ((x + fx) * box.width) / 640, box.top + ((y + fy) * box.height) / 200];
}

describe("a point on the picture", () => {
  it("is the PC's pixel under it, from corner to corner, at every size", () => {
    for (const box of PICTURES) {
      for (const [x, y] of [[0, 0], [639, 0], [0, 199], [639, 199], [320, 100], [167, 39]]) {
        for (const [fx, fy] of [[0.5, 0.5], [0.02, 0.02], [0.98, 0.98]]) {
          assert.deepEqual(pcPoint(...at(box, x, y, fx, fy), box), { x, y }, `${JSON.stringify(box)} ${x},${y}`);
        }
      }
    }
  });

  it("one CSS pixel above a square's lowest line is still in that square", () => {
    // The board's squares are 20 picture lines high from line 20: row 2's
    // lowest line is 59, row 8's 179.
    for (const box of PICTURES) {
      for (const bottom of [60, 180]) {
        const y = box.top + (bottom * box.height) / 200 - 1;
        assert.equal(pcPoint(box.left + box.width / 4, y, box).y, bottom - 1, JSON.stringify(box));
      }
    }
  });

  it("is nothing off the picture or on a picture of no size", () => {
    const box = PICTURES[0];
    for (const [x, y] of [[box.left - 0.1, box.top + 10], [box.left + box.width, box.top + 10],
      [box.left + 10, box.top - 0.1], [box.left + 10, box.top + box.height]]) {
      assert.equal(pcPoint(x, y, box), null);
    }
    assert.equal(pcPoint(0, 0, { left: 0, top: 0, width: 0, height: 0 }), null);
  });
});
