// The web page's front end: draws what the engine hands to its Screen and
// calls one engine operation for each button. Every text goes in through
// textContent, so a quest text that looks like markup shows as written.
"use strict";

(function () {
  const QUEST_DIR = "/quest";
  const quest = window.MORVANE_QUEST;
  const byId = (id) => document.getElementById(id);

  // ---- Saved games in the browser's storage ---------------------------
  // The engine writes saved games into the quest's folder of its in-memory
  // file system; after every command the page keeps each file there that is
  // not one of the quest's own in localStorage, and puts them back when the
  // page opens again.
  const storageKey = "morvane:" + quest.id + ":saves";

  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function storedSaves() {
    try {
      return JSON.parse(localStorage.getItem(storageKey) || "{}");
    } catch (error) {
      return {};
    }
  }

  let engine = null;
  const questNames = new Set(quest.files.map((file) => file.name));

  function savedFilesInFolder() {
    const saves = {};
    for (const name of engine.FS.readdir(QUEST_DIR)) {
      if (name === "." || name === ".." || questNames.has(name)) continue;
      const path = QUEST_DIR + "/" + name;
      try {
        const stat = engine.FS.stat(path);
        if (!engine.FS.isFile(stat.mode)) continue;
        saves[name] = { time: stat.mtime.getTime(), data: toBase64(engine.FS.readFile(path)) };
      } catch (error) {
        console.warn("The saved game " + name + " cannot be read:", error);
      }
    }
    return saves;
  }

  // The engine writes the map of a saved game NAME beside it as NAME.map:
  // kept with the saves, but not one to offer.
  function savesOnly(saves) {
    const only = {};
    for (const name of Object.keys(saves)) {
      const mapOf = name.endsWith(".map") ? name.slice(0, -".map".length) : null;
      if (mapOf === null || !(mapOf in saves)) only[name] = saves[name];
    }
    return only;
  }

  function downloadLink(name, save) {
    const link = document.createElement("a");
    link.textContent = "Download " + name;
    link.download = name;
    link.href = URL.createObjectURL(new Blob([fromBase64(save.data)],
                                             { type: "application/octet-stream" }));
    return link;
  }

  // The saves already reported as not kept, by name and contents: each is
  // reported once, not after every later command.
  const reportedUnkept = new Set();

  function keepSaves() {
    const saves = savedFilesInFolder();
    try {
      localStorage.setItem(storageKey, JSON.stringify(saves));
    } catch (error) {
      // Full, or turned off: the player is told, and offered the files.
      console.warn("The saved games could not be kept in the browser's storage:", error);
      reportUnkept(saves);
    }
  }

  function reportUnkept(saves) {
    const stored = storedSaves();
    const unkept = Object.entries(savesOnly(saves)).filter(([name, save]) =>
      !(stored[name] && stored[name].data === save.data) &&
      !reportedUnkept.has(name + "\n" + save.data));
    if (unkept.length === 0 || byId("storage-box").open) return;
    byId("storage-list").replaceChildren(...unkept.map(([name, save]) => {
      reportedUnkept.add(name + "\n" + save.data);
      const item = document.createElement("li");
      item.append(downloadLink(name, save));
      return item;
    }));
    openDialog(byId("storage-box"), () => undefined);
  }

  function restoreSaves() {
    const saves = storedSaves();
    for (const name of Object.keys(saves)) {
      if (questNames.has(name) || name.includes("/")) continue;
      const path = QUEST_DIR + "/" + name;
      engine.FS.writeFile(path, fromBase64(saves[name].data));
      const time = saves[name].time || Date.now();
      engine.FS.utime(path, time, time);
    }
  }

  // ---- The boxes: <dialog> elements that settle a promise on closing ---
  function openDialog(dialog, onClose) {
    return new Promise((resolve) => {
      const closed = () => {
        dialog.removeEventListener("close", closed);
        resolve(onClose(dialog.returnValue));
      };
      dialog.returnValue = "";
      dialog.addEventListener("close", closed);
      dialog.showModal();
    });
  }

  function setText(id, text) {
    byId(id).textContent = text;
  }

  const page = {
    messageBox(text, title, warning) {
      setText("message-title", title);
      setText("message-text", text);
      byId("message-box").classList.toggle("warning", warning);
      byId("message-box").setAttribute("role", warning ? "alertdialog" : "dialog");
      return openDialog(byId("message-box"), () => undefined);
    },

    askYesNo(text, title) {
      setText("question-title", title);
      setText("question-text", text);
      return openDialog(byId("question-box"), (value) => value === "yes");
    },

    inputBox(prompt, title, offers) {
      setText("input-title", title);
      setText("input-prompt", prompt);
      const list = byId("input-offers");
      list.replaceChildren(...offers.map((offer) => {
        const option = document.createElement("option");
        option.value = offer.value;
        option.label = offer.label;
        return option;
      }));
      // Load Game proposes the newest saved game (offered first), chosen so
      // that typing replaces it, as the windows do.
      const input = byId("input-text");
      input.value = offers.length > 0 ? offers[0].value : "";
      const answered = openDialog(byId("input-box"), (value) => (value === "ok" ? input.value : ""));
      input.focus();
      input.select();
      return answered;
    },

    windowChanged(what) {
      if (what === "menu-shown") showSection("menu");
      if (what === "play-opened") showSection("play");
      if (what === "play-closed") byId("play").hidden = true;
      if (what === "menu-hidden") byId("menu").hidden = true;
    },

    viewBegin(caption, description, status, open) {
      this.view = { caption, description, status, open, actions: [], inventory: [], exits: [] };
    },

    viewEntry(list, text) {
      this.view[list].push(text);
    },

    viewEnd() {
      const started = performance.now();
      drawView(this.view);
      // How long drawing took, for the benchmark.
      document.body.dataset.drawMs = (performance.now() - started).toFixed(3);
    },

    labels(form, first, second) {
      if (form === "menu") {
        setText("lblName", first);
        setText("lblAuthor", second);
        menuTitle = first;
        if (!byId("menu").hidden) document.title = menuTitle;
      } else if (form === "char") {
        setText("lblQuest", first);
        setText("lblPoints", second);
      } else if (form === "notes") {
        byId("notes-text").value = first.replace(/\r\n/g, "\n");
      }
    },
  };

  let menuTitle = "Morvane";

  function showSection(name) {
    for (const section of ["loading", "menu", "play", "ended"]) {
      byId(section).hidden = section !== name;
    }
    if (name === "menu") {
      document.title = menuTitle;
      byId("menu-new").focus();
    }
    // A new game starts with the keyboard on its actions.
    if (name === "play") byId("actions").focus();
  }

  function fillList(select, entries) {
    // A list box with new entries has none chosen, like the windows' lists.
    select.replaceChildren(...entries.map((entry) => {
      const option = document.createElement("option");
      option.textContent = entry;
      return option;
    }));
    const size = Math.max(2, Math.min(8, entries.length));
    if (select.size !== size) select.size = size;
  }

  const compassButtons = document.querySelectorAll(".compass button");
  let announced = null;

  // After a move (or any command that changes the location's title or
  // text) the live region says the new title and text.
  function announce(view) {
    const said = view.caption + "\n" + view.description;
    if (!view.open || said === announced) return;
    announced = said;
    setText("announce", view.caption + ". " + view.description.replace(/\r\n/g, "\n"));
  }

  function drawView(view) {
    setText("caption", view.caption);
    document.title = view.caption;
    setText("description", view.description.replace(/\r\n/g, "\n"));
    setText("status", view.status);
    fillList(byId("actions"), view.actions);
    fillList(byId("inventory"), view.inventory);
    for (const button of compassButtons) {
      const closed = !view.exits.includes(button.getAttribute("aria-label"));
      if (button.disabled !== closed) button.disabled = closed;
      // Read with the button: "N, unavailable, No exit".
      if (closed) button.setAttribute("aria-description", "No exit");
      else button.removeAttribute("aria-description");
    }
    announce(view);
    // A compass button that closed under the keyboard takes the focus with
    // it: it goes to the actions rather than back to the page's top.
    if (document.activeElement === document.body && !document.querySelector("dialog[open]")) {
      byId("actions").focus();
    }
  }

  // ---- Calling the engine: one command at a time ------------------------
  let busy = false;

  async function command(name, types = [], args = []) {
    if (busy || !engine) return;
    busy = true;
    document.body.setAttribute("aria-busy", "true");
    const started = performance.now();
    try {
      await engine.ccall(name, null, types, args, { async: true });
      // How long the engine took, boxes included: for the benchmark.
      document.body.dataset.commandMs = (performance.now() - started).toFixed(3);
    } finally {
      busy = false;
      document.body.removeAttribute("aria-busy");
      keepSaves();
    }
  }

  const chosenRow = (id) => byId(id).selectedIndex;

  function wire() {
    const on = (id, handler) => byId(id).addEventListener("click", handler);
    on("menu-new", () => command("morvane_new_game"));
    on("menu-load", () => command("morvane_load_game"));
    on("menu-quit", () => showSection("ended"));
    on("ended-menu", () => showSection("menu"));
    on("menu-saves", showSavedGames);
    byId("menu-load-file").addEventListener("change", loadFromFile);

    on("play-doit", () => command("morvane_do_it", ["number"], [chosenRow("actions")]));
    on("play-look", () => command("morvane_look", ["number"], [chosenRow("inventory")]));
    on("play-about", () => command("morvane_about"));
    on("play-char", async () => {
      await command("morvane_char");
      await openDialog(byId("char-box"), () => undefined);
    });
    on("play-notes", editNotes);
    on("play-undo", () => command("morvane_undo"));
    on("play-quit", () => command("morvane_quit"));
    for (const button of document.querySelectorAll(".compass button")) {
      button.addEventListener("click", () =>
        command("morvane_move", ["number"], [Number(button.dataset.direction)]));
    }

    // Enter or a double click on an entry runs it, as Do It or Look would.
    const runOnEnter = (id, button) => {
      byId(id).addEventListener("dblclick", () => byId(button).click());
      byId(id).addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          byId(button).click();
        }
      });
    };
    runOnEnter("actions", "play-doit");
    runOnEnter("inventory", "play-look");

    document.addEventListener("keydown", playKeys);
  }

  // Ctrl+Z undoes; the numeric keypad's digits are the compass, where they
  // stand on the keypad.
  const keypad = { 7: 1, 8: 0, 9: 7, 4: 2, 6: 6, 1: 3, 2: 4, 3: 5 };
  function playKeys(event) {
    if (byId("play").hidden || document.querySelector("dialog[open]")) return;
    if (event.ctrlKey && !event.altKey && (event.key === "z" || event.key === "Z")) {
      event.preventDefault();
      byId("play-undo").click();
      return;
    }
    const digit = event.code && event.code.startsWith("Numpad") ? event.code.slice(6) : null;
    if (digit in keypad) {
      const button = document.querySelector(`.compass button[data-direction="${keypad[digit]}"]`);
      if (!button.disabled) {
        event.preventDefault();
        button.click();
      }
    }
  }

  async function editNotes() {
    await command("morvane_notes");
    const text = await openDialog(byId("notes-box"), (value) =>
      value === "ok" ? byId("notes-text").value : null);
    if (text !== null) await command("morvane_set_notes", ["string"], [text]);
  }

  function showSavedGames() {
    const saves = savesOnly(savedFilesInFolder());
    const names = Object.keys(saves).sort((a, b) => saves[b].time - saves[a].time);
    byId("saves-none").hidden = names.length > 0;
    byId("saves-list").replaceChildren(...names.map((name) => {
      const item = document.createElement("li");
      item.append(downloadLink(name, saves[name]),
                  " (" + new Date(saves[name].time).toLocaleString() + ")");
      return item;
    }));
    openDialog(byId("saves-box"), () => undefined);
  }

  async function loadFromFile(event) {
    const file = event.target.files[0];
    event.target.value = "";
    if (!file || busy) return;
    // The file keeps its name in the quest's folder, unless that is one
    // of the quest's own files.
    let name = file.name.replace(/[\/\\]/g, "_");
    if (questNames.has(name)) name = "loaded-" + name;
    engine.FS.writeFile(QUEST_DIR + "/" + name, new Uint8Array(await file.arrayBuffer()));
    await command("morvane_load_game_named", ["string"], [name]);
  }

  // ---- Start-up ---------------------------------------------------------
  async function questBytes(file, folder = "quest/") {
    if (file.data !== undefined) return fromBase64(file.data);
    const response = await fetch(folder + encodeURIComponent(file.name));
    if (!response.ok) throw new Error("cannot read the quest file " + file.name);
    return new Uint8Array(await response.arrayBuffer());
  }

  // ---- Languages ----------------------------------------------------------
  // The language in the address (?lang=ru): its translated files stand in
  // for the originals. Choosing another starts the page afresh in it; the
  // saved games stay, as every language shares them.
  const languages = quest.languages || [];
  const chosenLanguage = languages.find(
    (language) => language.code === new URLSearchParams(window.location.search).get("lang"));

  function offerLanguages() {
    if (languages.length === 0) return;
    const select = byId("menu-language");
    // Each language by its own name, as a reader of it looks for it (a
    // page published before names were written shows the code).
    for (const language of languages) {
      const option = document.createElement("option");
      option.value = language.code;
      option.textContent = language.name || language.code;
      option.lang = language.code.replace(/@.*/, "").replace(/_/g, "-");
      select.append(option);
    }
    select.value = chosenLanguage ? chosenLanguage.code : "";
    select.addEventListener("change", () => {
      const params = new URLSearchParams(window.location.search);
      if (select.value) params.set("lang", select.value);
      else params.delete("lang");
      window.location.search = params.toString();
    });
    byId("menu-language-row").hidden = false;
  }

  async function start() {
    try {
      const options = { morvanePage: page };
      // A single-file page carries the WebAssembly itself: a page opened
      // from the disk may not fetch it.
      if (window.MORVANE_WASM !== undefined) options.wasmBinary = fromBase64(window.MORVANE_WASM);
      engine = await MorvaneEngine(options);
      engine.FS.mkdir(QUEST_DIR);
      for (const file of quest.files) {
        engine.FS.writeFile(QUEST_DIR + "/" + file.name, await questBytes(file));
      }
      for (const file of chosenLanguage ? chosenLanguage.files : []) {
        engine.FS.writeFile(QUEST_DIR + "/" + file.name,
                            await questBytes(file, "quest-" + chosenLanguage.code + "/"));
      }
      offerLanguages();
      restoreSaves();
      wire();
      const seed = new URLSearchParams(window.location.search).get("seed") || "";
      await engine.ccall("morvane_start", "number", ["string", "string", "string"],
                         [QUEST_DIR, quest.mainFile, seed], { async: true });
      document.body.dataset.readyMs = Math.round(performance.now());
      document.body.dataset.ready = "true";
    } catch (error) {
      setText("loading", "The game could not be started: " + error.message);
    }
  }

  start();
})();
