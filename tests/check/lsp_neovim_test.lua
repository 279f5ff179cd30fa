-- The language server under a client the project does not write: Neovim's
-- own, headless. Opens a copy of the example quest, waits for the
-- exploration's finding, puts a defect in, waits for its diagnostic, takes
-- it out, waits for it to go and for the exploration's finding to come back,
-- and asks for a definition, a hover, a completion, the outline and a
-- rename. It reports how long the exploration's findings took after opening
-- and after the edit, beside `morvane-check explore --jobs 1` on the same
-- quest (figures, not checks).
-- Run as: nvim --headless -u NONE -i NONE -n -c "luafile THIS"
-- with MORVANE_CHECK (the program) and MORVANE_SOURCE_DIR set; the exit
-- status is 0 when every check held.
local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end

local function run()
  local dir = vim.fn.tempname()
  vim.fn.mkdir(dir, 'p')
  vim.fn.system({ 'cp', '-r', os.getenv('MORVANE_SOURCE_DIR') .. '/examples/lantern/.', dir })
  local town = dir .. '/town.txt'
  local on_disk = table.concat(vim.fn.readfile(town, 'b'), '\n')

  local function now() return vim.loop.hrtime() / 1e6 end
  local opened_at = now()
  vim.cmd('edit ' .. vim.fn.fnameescape(town))
  local buffer = vim.api.nvim_get_current_buf()
  local uri = vim.uri_from_bufnr(buffer)
  local id = vim.lsp.start_client({
    name = 'morvane-check',
    cmd = { os.getenv('MORVANE_CHECK'), 'lsp' },
    root_dir = dir,
    init_options = { exploreMaxStates = 20000 },
  })
  check(id ~= nil, 'the client started')
  vim.lsp.buf_attach_client(buffer, id)
  local client = vim.lsp.get_client_by_id(id)
  check(vim.wait(10000, function() return client.initialized end, 20), 'initialized')

  local function diagnostic(code, line)
    for _, d in ipairs(vim.diagnostic.get(buffer)) do
      local this = d.code or (d.user_data and d.user_data.lsp and d.user_data.lsp.code)
      if this == code and d.lnum == line then return d end
    end
  end

  -- The exploration's note: a death can be reached in the tower.
  local function explored()
    for _, d in ipairs(vim.diagnostic.get()) do
      local this = d.code or (d.user_data and d.user_data.lsp and d.user_data.lsp.code)
      if this == 'death' then return true end
    end
    return false
  end
  check(vim.wait(60000, explored, 20), 'the exploration spoke after opening')
  local after_open = now() - opened_at

  -- A defect: the exit north of the harbour leads nowhere.
  vim.api.nvim_buf_set_lines(buffer, 2, 3, false, { 'N=99' })
  check(vim.wait(10000, function() return diagnostic('missing-location', 2) ~= nil end, 20),
        'the diagnostic of the defect came')
  local shown = diagnostic('missing-location', 2)
  check(shown and shown.col == 2 and shown.end_col == 4, 'it covers the exit value')
  local edited_at = now()
  vim.api.nvim_buf_set_lines(buffer, 2, 3, false, { 'N=2' })
  check(vim.wait(10000, function() return diagnostic('missing-location', 2) == nil end, 20),
        'the diagnostic went with the fix')
  check(vim.wait(60000, explored, 20), 'the exploration spoke again after the edit')
  local after_edit = now() - edited_at
  local started = now()
  vim.fn.system({ os.getenv('MORVANE_CHECK'), 'explore', dir, 'main.txt', '--jobs', '1',
                  '--max-states', '20000' })
  local command_line = now() - started
  io.stdout:write(string.format('neovim: the exploration\'s findings %.0f ms after opening, %.0f ms '
                                .. 'after an edit; morvane-check explore --jobs 1: %.0f ms\n',
                                after_open, after_edit, command_line))

  local function ask(method, line, character, extra)
    local params = { textDocument = { uri = uri }, position = { line = line, character = character } }
    for k, v in pairs(extra or {}) do params[k] = v end
    local answer = client.request_sync(method, params, 10000, buffer)
    return answer and answer.result, answer and answer.err
  end

  local definition = ask('textDocument/definition', 2, 2)
  check(definition and definition.range and definition.range.start.line == 29,
        'definition of exit 2 is <LOC_ 2>')

  local hover = ask('textDocument/hover', 43, 9)
  check(hover and hover.contents and hover.contents.value:find('variable "coins", starts at 2', 1, true),
        'hover on coins tells its start')

  local completion = ask('textDocument/completion', 2, 2)
  local offered = false
  for _, item in ipairs((completion and (completion.items or completion)) or {}) do
    if item.label == '2' and item.detail:find('The Drowned Rat', 1, true) then offered = true end
  end
  check(offered, 'completion after N= offers location 2 with its title')

  local symbols = client.request_sync('textDocument/documentSymbol',
                                      { textDocument = { uri = uri } }, 10000, buffer)
  check(symbols and symbols.result and symbols.result[1].name == '1 Saltmere Harbour',
        'the outline starts with location 1 and its title')

  local _, refused = ask('textDocument/rename', 43, 9, { newName = 'score' })
  check(refused ~= nil, 'renaming coins to a taken name is refused')
  local edit = ask('textDocument/rename', 43, 9, { newName = 'gold' })
  check(edit and edit.changes and edit.changes[vim.uri_from_fname(dir .. '/main.txt')] ~= nil,
        'the rename edits the main file too')
  if edit then
    vim.lsp.util.apply_workspace_edit(edit, 'utf-16')
    local line = vim.api.nvim_buf_get_lines(buffer, 43, 44, false)[1]
    check(line == 'YslA 2=gold>1&gold<4', 'the rename applied in town.txt: ' .. tostring(line))
  end

  check(table.concat(vim.fn.readfile(town, 'b'), '\n') == on_disk, 'town.txt on disk is untouched')
  client.stop()
  vim.wait(5000, function() return client.is_stopped() end, 20)
  vim.fn.delete(dir, 'rf')
end

local ok, error = pcall(run)
if not ok then table.insert(failures, 'error: ' .. tostring(error)) end
if #failures > 0 then
  io.stderr:write('FAILED:\n  ' .. table.concat(failures, '\n  ') .. '\n')
  vim.cmd('cquit 1')
else
  io.stdout:write('neovim: every check held\n')
  vim.cmd('qall!')
end
