-- Team content: chat messages, briefs and workspace entries, readable by the team's members only.

create table public.team_messages (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  author_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  author_name text,
  body text not null check (char_length(body) <= 2000 and body ~ '\S'),
  created_at timestamptz not null default now()
);
create index team_messages_team_created_idx on public.team_messages (team_id, created_at);
create index team_messages_author_idx on public.team_messages (author_id);

create table public.team_briefs (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  author_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  author_name text,
  scope text not null default 'day' check (scope in ('hour', 'day', 'week', 'sprint')),
  title text not null check (char_length(title) <= 140 and title ~ '\S'),
  body text not null default '' check (char_length(body) <= 4000),
  pinned boolean not null default false,
  created_at timestamptz not null default now()
);
create index team_briefs_team_order_idx on public.team_briefs (team_id, pinned desc, created_at desc);
create index team_briefs_author_idx on public.team_briefs (author_id);

-- Attachments ride inline as data URLs: at most 8, each declared at most 1.5 MB and its data no
-- longer than its declared size in base64, 4 MB declared in total.
create function private.work_attachments_valid(items jsonb) returns boolean
language plpgsql immutable set search_path = ''
as $$
declare
  item jsonb;
  size numeric;
  total numeric := 0;
begin
  if jsonb_typeof(items) <> 'array' or jsonb_array_length(items) > 8 then
    return false;
  end if;
  for item in select value from jsonb_array_elements(items) loop
    if jsonb_typeof(item) <> 'object'
       or jsonb_typeof(item -> 'name') is distinct from 'string'
       or jsonb_typeof(item -> 'size') is distinct from 'number'
       or jsonb_typeof(item -> 'dataUrl') is distinct from 'string'
       or coalesce(jsonb_typeof(item -> 'type'), 'string') <> 'string' then
      return false;
    end if;
    size := (item ->> 'size')::numeric;
    if size < 0 or size > 1572864 or size <> trunc(size)
       or char_length(item ->> 'name') not between 1 and 255
       or char_length(coalesce(item ->> 'type', '')) > 255
       or left(item ->> 'dataUrl', 5) <> 'data:'
       or char_length(item ->> 'dataUrl') > 512 + 4 * ceil(size / 3) then
      return false;
    end if;
    total := total + size;
  end loop;
  return total <= 4194304;
end
$$;
-- Every writer evaluates the check.
grant execute on function private.work_attachments_valid(jsonb) to authenticated, service_role;

create table public.team_works (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  author_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  author_name text,
  kind text not null default 'note' check (kind in ('note', 'code', 'research', 'finding')),
  language text check (char_length(language) between 1 and 20),
  title text not null check (char_length(title) <= 140 and title ~ '\S'),
  body text not null default '' check (char_length(body) <= 60000),
  attachments jsonb not null default '[]'::jsonb check (private.work_attachments_valid(attachments)),
  created_at timestamptz not null default now()
);
create index team_works_team_created_idx on public.team_works (team_id, created_at desc);
create index team_works_author_idx on public.team_works (author_id);

-- Author names come from the author's account, never from the caller.
create function private.fill_team_author_name() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  new.author_name := private.author_name(new.author_id, true);
  return new;
end
$$;

create trigger team_messages_author_name before insert on public.team_messages
  for each row execute function private.fill_team_author_name();
create trigger team_briefs_author_name before insert on public.team_briefs
  for each row execute function private.fill_team_author_name();
create trigger team_works_author_name before insert on public.team_works
  for each row execute function private.fill_team_author_name();

alter table public.team_messages enable row level security;
revoke all on public.team_messages from anon, authenticated;
grant select on public.team_messages to authenticated;
grant insert (team_id, author_id, author_name, body) on public.team_messages to authenticated;
grant all on public.team_messages to service_role;

create policy team_messages_select_member on public.team_messages
  for select to authenticated using (team_id in (select private.my_team_ids()));
create policy team_messages_insert_member on public.team_messages
  for insert to authenticated
  with check (author_id = (select auth.uid()) and team_id in (select private.my_team_ids()));

alter table public.team_briefs enable row level security;
revoke all on public.team_briefs from anon, authenticated;
grant select, delete on public.team_briefs to authenticated;
grant insert (team_id, author_id, author_name, scope, title, body, pinned) on public.team_briefs to authenticated;
grant update (scope, title, body, pinned) on public.team_briefs to authenticated;
grant all on public.team_briefs to service_role;

create policy team_briefs_select_member on public.team_briefs
  for select to authenticated using (team_id in (select private.my_team_ids()));
create policy team_briefs_insert_admin on public.team_briefs
  for insert to authenticated
  with check (author_id = (select auth.uid()) and team_id in (select private.my_admin_team_ids()));
create policy team_briefs_update_admin on public.team_briefs
  for update to authenticated
  using (team_id in (select private.my_admin_team_ids()))
  with check (team_id in (select private.my_admin_team_ids()));
create policy team_briefs_delete_admin on public.team_briefs
  for delete to authenticated using (team_id in (select private.my_admin_team_ids()));

alter table public.team_works enable row level security;
revoke all on public.team_works from anon, authenticated;
grant select, delete on public.team_works to authenticated;
grant insert (team_id, author_id, author_name, kind, language, title, body, attachments) on public.team_works to authenticated;
grant all on public.team_works to service_role;

create policy team_works_select_member on public.team_works
  for select to authenticated using (team_id in (select private.my_team_ids()));
create policy team_works_insert_member on public.team_works
  for insert to authenticated
  with check (author_id = (select auth.uid()) and team_id in (select private.my_team_ids()));
create policy team_works_delete_author_or_admin on public.team_works
  for delete to authenticated
  using ((author_id = (select auth.uid()) and team_id in (select private.my_team_ids()))
         or team_id in (select private.my_admin_team_ids()));
