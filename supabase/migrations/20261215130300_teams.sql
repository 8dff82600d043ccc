-- Organizations: teams, memberships with roles, join codes redeemed through one function, join requests.

create table public.teams (
  id uuid primary key default gen_random_uuid(),
  name text not null check (char_length(name) <= 80 and name ~ '\S'),
  owner_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  visibility text not null default 'private' check (visibility in ('public', 'private')),
  created_at timestamptz not null default now()
);
create index teams_owner_idx on public.teams (owner_id);
create index teams_created_idx on public.teams (created_at desc);

create table public.team_members (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  user_id uuid references auth.users (id) on delete cascade,
  email text not null default '' check (char_length(email) <= 320),
  display_name text check (char_length(display_name) <= 320),
  role text not null default 'member' check (role in ('owner', 'admin', 'editor', 'viewer', 'member')),
  status text not null default 'accepted' check (status in ('accepted', 'removed')),
  created_at timestamptz not null default now(),
  -- A removed row keeps its name and e-mail but no longer points at the account.
  constraint team_members_removed_without_user check ((status = 'accepted') = (user_id is not null))
);
-- Removed rows have no user, so a removed person may join again with a new row.
create unique index team_members_team_user_key on public.team_members (team_id, user_id);
create index team_members_team_created_idx on public.team_members (team_id, created_at);
create index team_members_user_status_idx on public.team_members (user_id, status);

create table public.team_join_codes (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  code text not null unique check (code ~ '^[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}$'),
  visibility text not null default 'private' check (visibility in ('public', 'private')),
  created_by uuid default auth.uid() references auth.users (id) on delete set null,
  expires_at timestamptz,
  revoked boolean not null default false,
  created_at timestamptz not null default now()
);
create index team_join_codes_team_created_idx on public.team_join_codes (team_id, created_at desc);

create table public.team_join_requests (
  id uuid primary key default gen_random_uuid(),
  team_id uuid not null references public.teams (id) on delete cascade,
  user_id uuid not null references auth.users (id) on delete cascade,
  email text not null default '' check (char_length(email) <= 320),
  display_name text check (char_length(display_name) <= 320),
  handle text,
  status text not null default 'pending' check (status in ('pending', 'approved', 'declined')),
  created_at timestamptz not null default now()
);
create unique index team_join_requests_one_pending_key on public.team_join_requests (team_id, user_id) where status = 'pending';
create index team_join_requests_team_status_created_idx on public.team_join_requests (team_id, status, created_at);
create index team_join_requests_user_idx on public.team_join_requests (user_id);

-- The caller's teams, and those among them the caller administers. Access rules ask
-- "team_id in (select ...)", which runs once per query rather than once per row, and the definer
-- functions read memberships without recursing into the rules that guard them.
create function private.my_team_ids() returns setof uuid
language sql stable security definer set search_path = ''
as $$
  select t.id from public.teams t where t.owner_id = auth.uid()
  union
  select m.team_id from public.team_members m where m.user_id = auth.uid() and m.status = 'accepted'
$$;

create function private.my_admin_team_ids() returns setof uuid
language sql stable security definer set search_path = ''
as $$
  select t.id from public.teams t where t.owner_id = auth.uid()
  union
  select m.team_id from public.team_members m
  where m.user_id = auth.uid() and m.status = 'accepted' and m.role = 'admin'
$$;

create function private.team_owner(team uuid) returns uuid
language sql stable security definer set search_path = ''
as $$ select t.owner_id from public.teams t where t.id = team $$;

create function private.has_approved_request(team uuid, account uuid) returns boolean
language sql stable security definer set search_path = ''
as $$
  select exists (select 1 from public.team_join_requests r
                 where r.team_id = team and r.user_id = account and r.status = 'approved')
$$;

revoke all on function private.my_team_ids(), private.my_admin_team_ids(),
  private.team_owner(uuid), private.has_approved_request(uuid, uuid) from public;
grant execute on function private.my_team_ids(), private.my_admin_team_ids(),
  private.team_owner(uuid), private.has_approved_request(uuid, uuid) to authenticated, service_role;

create function private.notify_team_admins(team uuid, kind text, title text, body text, link text) returns void
language sql volatile security definer set search_path = ''
as $$
  select private.notify(a.account, kind, title, body, link)
  from (select t.owner_id as account from public.teams t where t.id = team
        union
        select m.user_id from public.team_members m
        where m.team_id = team and m.status = 'accepted' and m.role = 'admin') a
$$;
revoke all on function private.notify_team_admins(uuid, text, text, text, text) from public;

-- Names and e-mail of a membership come from the account, never from the caller.
create function private.team_members_fill() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  if new.user_id is not null then
    new.email := coalesce((select u.email from auth.users u where u.id = new.user_id), '');
    new.display_name := private.author_name(new.user_id, true);
  end if;
  return new;
end
$$;

create trigger team_members_fill
  before insert on public.team_members
  for each row execute function private.team_members_fill();

-- Membership changes by signed-in callers (the access rules already limit them to admins).
create function private.team_members_guard_update() returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  caller uuid := auth.uid();
  owner uuid := private.team_owner(old.team_id);
begin
  if caller is null then
    return new;
  end if;
  if old.status = 'removed' then
    raise exception using errcode = '42501', message = 'This member was removed; they can join again with a code';
  end if;
  if old.role = 'owner' or old.user_id = owner then
    raise exception using errcode = '42501', message = 'The owner''s membership cannot be changed';
  end if;
  if old.user_id = caller then
    raise exception using errcode = '42501', message = 'You cannot change your own membership';
  end if;
  if new.role is distinct from old.role then
    if caller is distinct from owner then
      raise exception using errcode = '42501', message = 'Only the team owner can change roles';
    end if;
    if new.role = 'owner' then
      raise exception using errcode = '42501', message = 'A team has exactly one owner';
    end if;
  end if;
  if new.user_id is distinct from old.user_id and new.user_id is not null then
    raise exception using errcode = '42501', message = 'A membership cannot be moved to another account';
  end if;
  return new;
end
$$;

create trigger team_members_guard_update
  before update on public.team_members
  for each row execute function private.team_members_guard_update();

-- A revoked code stays revoked and unchanged.
create function private.team_join_codes_guard_update() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  if auth.uid() is not null and old.revoked then
    raise exception using errcode = '42501', message = 'This join code is revoked';
  end if;
  return new;
end
$$;

create trigger team_join_codes_guard_update
  before update on public.team_join_codes
  for each row execute function private.team_join_codes_guard_update();

-- A request is decided once, from pending to approved or declined.
create function private.team_join_requests_guard_update() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  if auth.uid() is not null and new.status is distinct from old.status
     and (old.status <> 'pending' or new.status = 'pending') then
    raise exception using errcode = '42501', message = 'This request was already decided';
  end if;
  return new;
end
$$;

create trigger team_join_requests_guard_update
  before update on public.team_join_requests
  for each row execute function private.team_join_requests_guard_update();

create function private.team_join_requests_notify() returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  team_name text := (select t.name from public.teams t where t.id = new.team_id);
begin
  if tg_op = 'INSERT' then
    perform private.notify_team_admins(new.team_id, 'team_join_request',
      'Join request for ' || team_name,
      coalesce(new.display_name, 'Someone') || coalesce(' (@' || new.handle || ')', '') || ' asked to join.',
      '/team');
  elsif new.status is distinct from old.status and new.status = 'approved' then
    perform private.notify(new.user_id, 'team_join_approved', 'Request approved', 'You can now open ' || team_name || '.', '/team');
  elsif new.status is distinct from old.status and new.status = 'declined' then
    perform private.notify(new.user_id, 'team_join_declined', 'Request declined', 'Your request to join ' || team_name || ' was declined.', null);
  end if;
  return null;
end
$$;

create trigger team_join_requests_notify
  after insert or update on public.team_join_requests
  for each row execute function private.team_join_requests_notify();

-- Redeems a join code for the caller. The access rules cannot see which code a joiner used, so
-- joining happens only here: {status, teamId, teamName}, status one of invalid, already_member,
-- joined, already_requested, requested (invalid carries no team).
create function public.redeem_join_code(code text) returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  caller uuid := auth.uid();
  wanted text := upper(regexp_replace(coalesce(redeem_join_code.code, ''), '^\s+|\s+$', '', 'g'));
  code_row public.team_join_codes;
  team_row public.teams;
  added integer;
  result jsonb;
begin
  if caller is null then
    raise exception using errcode = '42501', message = 'Sign in required';
  end if;
  select * into code_row from public.team_join_codes c where c.code = wanted and not c.revoked;
  if code_row.id is null or code_row.expires_at < now() then
    return jsonb_build_object('status', 'invalid');
  end if;
  select * into team_row from public.teams t where t.id = code_row.team_id;
  result := jsonb_build_object('teamId', team_row.id, 'teamName', team_row.name);

  if team_row.owner_id = caller or exists (
       select 1 from public.team_members m
       where m.team_id = team_row.id and m.user_id = caller and m.status = 'accepted') then
    return result || jsonb_build_object('status', 'already_member');
  end if;

  if code_row.visibility = 'public' then
    insert into public.team_members (team_id, user_id, role, status)
    values (team_row.id, caller, 'member', 'accepted')
    on conflict (team_id, user_id) do nothing;
    get diagnostics added = row_count;
    if added = 0 then
      return result || jsonb_build_object('status', 'already_member');
    end if;
    perform private.notify_team_admins(team_row.id, 'team_member_joined',
      private.author_name(caller, true) || ' joined ' || team_row.name, null, '/team');
    return result || jsonb_build_object('status', 'joined');
  end if;

  insert into public.team_join_requests (team_id, user_id, email, display_name, handle)
  select team_row.id, caller, coalesce(u.email, ''), private.author_name(caller, true), p.handle
  from auth.users u left join public.profiles p on p.id = u.id
  where u.id = caller
  on conflict (team_id, user_id) where status = 'pending' do nothing;
  get diagnostics added = row_count;
  return result || jsonb_build_object('status', case when added = 0 then 'already_requested' else 'requested' end);
end
$$;
revoke all on function public.redeem_join_code(text) from public, anon;
grant execute on function public.redeem_join_code(text) to authenticated, service_role;

alter table public.teams enable row level security;
revoke all on public.teams from anon, authenticated;
grant select, delete on public.teams to authenticated;
grant insert (name, owner_id, visibility) on public.teams to authenticated;
grant update (name, visibility) on public.teams to authenticated;
grant all on public.teams to service_role;

create policy teams_select on public.teams
  for select to authenticated
  using (owner_id = (select auth.uid()) or id in (select private.my_team_ids()) or (select private.is_site_operator()));
create policy teams_insert on public.teams
  for insert to authenticated with check (owner_id = (select auth.uid()));
create policy teams_update_owner on public.teams
  for update to authenticated using (owner_id = (select auth.uid())) with check (owner_id = (select auth.uid()));
create policy teams_delete_owner on public.teams
  for delete to authenticated using (owner_id = (select auth.uid()));

alter table public.team_members enable row level security;
revoke all on public.team_members from anon, authenticated;
grant select on public.team_members to authenticated;
grant insert (team_id, user_id, email, display_name, role, status) on public.team_members to authenticated;
grant update (role, status, user_id) on public.team_members to authenticated;
grant all on public.team_members to service_role;

create policy team_members_select on public.team_members
  for select to authenticated
  using (team_id in (select private.my_team_ids()) or (select private.is_site_operator()));
-- Two ways in besides a code: the owner's own row right after creating the team, and an admin
-- adding the account of a request that was approved.
create policy team_members_insert on public.team_members
  for insert to authenticated
  with check (
    status = 'accepted' and (
      (role = 'owner' and user_id = (select auth.uid()) and private.team_owner(team_id) = (select auth.uid()))
      or (role = 'member' and team_id in (select private.my_admin_team_ids())
          and private.has_approved_request(team_id, user_id))));
create policy team_members_update_admin on public.team_members
  for update to authenticated
  using (team_id in (select private.my_admin_team_ids()))
  with check (team_id in (select private.my_admin_team_ids()));

alter table public.team_join_codes enable row level security;
revoke all on public.team_join_codes from anon, authenticated;
grant select on public.team_join_codes to authenticated;
grant insert (team_id, code, visibility, created_by, expires_at) on public.team_join_codes to authenticated;
grant update (revoked, visibility) on public.team_join_codes to authenticated;
grant all on public.team_join_codes to service_role;

create policy team_join_codes_select_admin on public.team_join_codes
  for select to authenticated using (team_id in (select private.my_admin_team_ids()));
create policy team_join_codes_insert_admin on public.team_join_codes
  for insert to authenticated
  with check (team_id in (select private.my_admin_team_ids()) and created_by = (select auth.uid()));
create policy team_join_codes_update_admin on public.team_join_codes
  for update to authenticated
  using (team_id in (select private.my_admin_team_ids()))
  with check (team_id in (select private.my_admin_team_ids()));

alter table public.team_join_requests enable row level security;
revoke all on public.team_join_requests from anon, authenticated;
grant select on public.team_join_requests to authenticated;
grant update (status) on public.team_join_requests to authenticated;
grant all on public.team_join_requests to service_role;

create policy team_join_requests_select on public.team_join_requests
  for select to authenticated
  using (user_id = (select auth.uid()) or team_id in (select private.my_admin_team_ids()));
create policy team_join_requests_update_admin on public.team_join_requests
  for update to authenticated
  using (team_id in (select private.my_admin_team_ids()))
  with check (team_id in (select private.my_admin_team_ids()));
