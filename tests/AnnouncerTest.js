// web/announcer.js on its own, in Node.js: its live region and its clock
// are stand-ins, so that every change of the region's words is seen in order.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

// The announcer on a region that keeps each of its words in turn, and a
// clock that moves only when told: {say, changes, wait}.
function announcer() {
  const changes = [];
  const region = { set textContent(text) { changes.push(text); } };
  let due = [];
  const page = {};
  vm.runInNewContext(fs.readFileSync(path.join(__dirname, "..", "web", "announcer.js"), "utf8"), {
    Module: { lumenPage: page },
    document: { getElementById: (id) => (id === "announcer" ? region : null) },
    setTimeout: (callback) => due.push(callback)
  });
  // Runs what the clock has due, as the time passing would.
  const wait = () => {
    const now = due;
    due = [];
    now.forEach((callback) => callback());
  };
  return { say: page.say, changes, wait };
}

test("each sentence is spoken, a repeated one again, and those of one moment together", () => {
  const { say, changes, wait } = announcer();
  say("Picked puck 45.");
  assert.deepStrictEqual(changes, [""]);
  wait();
  // The same words again are a change for screen readers only after the
  // region has been empty.
  say("Picked puck 45.");
  wait();
  say("Light moved.");
  say("Transfer stopped.");
  wait();
  wait();
  assert.deepStrictEqual(changes, ["", "Picked puck 45.", "", "Picked puck 45.", "", "Light moved. Transfer stopped."]);
});
