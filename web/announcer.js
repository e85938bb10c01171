// What is said to screen readers: the game's short sentences ("Picked puck
// 45."), which it gives Module.lumenPage.say as things happen on the board,
// and the page's own (why the game stopped), all through one polite live
// region that is on the page for assistive technology but not shown.
(function () {
  "use strict";
  // How long the region stays empty before new words go in. Screen
  // readers speak a live region when its words change: emptied first, a
  // sentence said twice in a row is a change the second time too, and what
  // arrives meanwhile is joined to it rather than put over it unsaid.
  var PAUSE_MS = 100;

  var region = document.getElementById("announcer");
  var waiting = [];
  var timer = 0;

  function speak() {
    timer = 0;
    region.textContent = waiting.join(" ");
    waiting = [];
  }

  // Has text, one sentence, spoken soon, after any said at the same moment.
  Module.lumenPage.say = function (text) {
    waiting.push(text);
    if (!timer) {
      region.textContent = "";
      timer = setTimeout(speak, PAUSE_MS);
    }
  };
})();
