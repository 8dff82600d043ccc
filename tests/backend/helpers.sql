-- Test helpers for the pgTAP suites: named fixtures, acting as a caller, and running one statement as a case.

create extension if not exists pgtap;
create schema tests;
-- Second and third sessions for the tests of parallel transactions.
create extension if not exists dblink schema tests;
grant usage on schema tests to anon, authenticated, service_role;

-- Fixture ids by label, so case tables can name rows: tests.id('alice'). Filled inside each
-- test file's transaction and rolled back with it.
create table tests.fixture (label text primary key, id uuid not null);
grant select on tests.fixture to anon, authenticated, service_role;

create function tests.id(label text) returns uuid
language sql stable
as $$ select f.id from tests.fixture f where f.label = id.label $$;
grant execute on function tests.id(text) to anon, authenticated, service_role;

create function tests.remember(label text, id uuid) returns uuid
language sql volatile
as $$ insert into tests.fixture values (label, id) returning id $$;

-- An account with a profile; handle and display name optional.
create function tests.user(label text, handle text default null, display_name text default null,
                           meta jsonb default '{}'::jsonb) returns uuid
language plpgsql volatile
as $$
declare
  account uuid;
begin
  insert into auth.users (email, email_confirmed_at, raw_user_meta_data)
  values (label || '@example.test', now(), meta) returning users.id into account;
  insert into public.profiles (id, display_name, handle) values (account, display_name, handle);
  return tests.remember(label, account);
end
$$;

-- An account that never saved a profile.
create function tests.bare_user(label text, meta jsonb default '{}'::jsonb) returns uuid
language sql volatile
as $$
  with u as (insert into auth.users (email, email_confirmed_at, raw_user_meta_data)
             values (label || '@example.test', now(), meta) returning id)
  select tests.remember(label, u.id) from u
$$;

-- A team with its owner's membership row.
create function tests.team(label text, owner_label text, visibility text default 'private') returns uuid
language plpgsql volatile
as $$
declare
  team uuid;
begin
  insert into public.teams (name, owner_id, visibility)
  values (initcap(label), tests.id(owner_label), visibility) returning id into team;
  perform tests.remember(label, team);
  perform tests.member(label, owner_label, 'owner');
  return team;
end
$$;

-- An accepted membership, remembered as 'm_<member>_<team>'.
create function tests.member(team_label text, member_label text, role text default 'member') returns uuid
language sql volatile
as $$
  with m as (insert into public.team_members (team_id, user_id, role, status)
             values (tests.id(team_label), tests.id(member_label), role, 'accepted') returning id)
  select tests.remember('m_' || member_label || '_' || team_label, m.id) from m
$$;

-- Takes on a caller for the rest of the transaction: a labelled account as "authenticated",
-- 'anon' for the anonymous key, 'service' for the service key.
create function tests.act_as(who text) returns void
language plpgsql volatile
as $$
begin
  if who = 'anon' then
    perform set_config('request.jwt.claims', '{"role":"anon"}', true);
    perform set_config('role', 'anon', true);
  elsif who = 'service' then
    perform set_config('request.jwt.claims', '{"role":"service_role"}', true);
    perform set_config('role', 'service_role', true);
  else
    perform set_config('request.jwt.claims',
      json_build_object('sub', tests.id(who), 'role', 'authenticated', 'email', who || '@example.test')::text, true);
    perform set_config('role', 'authenticated', true);
  end if;
end
$$;

-- Back to the superuser that sets fixtures up.
create function tests.act_as_setup() returns void
language sql volatile
as $$
  select set_config('role', 'none', true), set_config('request.jwt.claims', '', true)
$$;

-- Runs one statement as the caller and undoes it, answering 'ok N' (rows written or read) or
-- 'error SQLSTATE'. A refusal by row-level security on reads, updates and deletes is 'ok 0'.
create function tests.outcome(who text, statement text) returns text
language plpgsql volatile
as $$
declare
  result text;
  rows bigint;
begin
  begin
    perform tests.act_as(who);
    execute statement;
    get diagnostics rows = row_count;
    result := 'ok ' || rows;
    raise exception using errcode = 'VTUND';
  exception
    when sqlstate 'VTUND' then null;
    when others then result := 'error ' || sqlstate;
  end;
  return result;
end
$$;

-- Like tests.outcome but keeps what the statement did.
create function tests.run_as(who text, statement text) returns bigint
language plpgsql volatile
as $$
declare
  rows bigint;
begin
  perform tests.act_as(who);
  execute statement;
  get diagnostics rows = row_count;
  perform tests.act_as_setup();
  return rows;
end
$$;
