-- The Vim syntax file and its file-type detection on the example quest:
-- each kind of part of a line gets its group. Run by CTest through
-- nvim --headless with data/vim on the runtime path; exit status 0 when
-- every check held.
local failures = {}
local function group(line, column)
  return vim.fn.synIDattr(vim.fn.synID(line, column, 1), 'name')
end
local ok, error = pcall(function()
  vim.cmd('edit ' .. os.getenv('MORVANE_SOURCE_DIR') .. '/examples/lantern/town.txt')
  if vim.bo.filetype ~= 'morvane' then
    table.insert(failures, 'file type ' .. vim.bo.filetype)
  end
  local expected = {
    { 1, 2, 'morvaneHeader' },          -- <LOC_ 1>
    { 1, 7, 'morvaneHeaderNumber' },
    { 2, 1, 'morvaneKey' },             -- Title
    { 2, 7, 'morvaneFree' },            -- its text
    { 3, 3, 'morvaneNumber' },          -- N=2
    { 19, 7, 'morvaneConditionValue' }, -- Ysl 2=lit=0: the name
    { 19, 10, 'morvaneOperator' },
    { 19, 11, 'morvaneNumber' },
    { 25, 5, 'morvaneStepLetter' },     -- S 1=MWANTED
    { 25, 6, 'morvaneMessage' },
    { 29, 5, 'morvaneStepLetter' },     -- S 2=:tide>1:M...
    { 29, 13, 'morvaneInnerLetter' },
  }
  for _, e in ipairs(expected) do
    local got = group(e[1], e[2])
    if got ~= e[3] then
      table.insert(failures, e[1] .. ':' .. e[2] .. ' is ' .. got .. ', not ' .. e[3])
    end
  end
end)
if not ok then table.insert(failures, tostring(error)) end
if #failures > 0 then
  io.stderr:write('FAILED:\n  ' .. table.concat(failures, '\n  ') .. '\n')
  vim.cmd('cquit 1')
end
vim.cmd('qall!')
