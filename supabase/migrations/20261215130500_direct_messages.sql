-- Direct messages: read by sender and recipient only, marked read by the recipient, limited per sender.

create table public.direct_messages (
  id uuid primary key default gen_random_uuid(),
  sender_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  recipient_id uuid not null references auth.users (id) on delete cascade,
  sender_name text,
  body text not null check (char_length(body) <= 4000 and body ~ '\S'),
  read_at timestamptz,
  created_at timestamptz not null default now(),
  constraint direct_messages_not_to_self check (sender_id <> recipient_id)
);
-- Threads read both directions of one pair; conversation lists and the sending limit read one
-- side of one account by time.
create index direct_messages_pair_created_idx on public.direct_messages (sender_id, recipient_id, created_at);
create index direct_messages_sender_created_idx on public.direct_messages (sender_id, created_at desc);
create index direct_messages_recipient_created_idx on public.direct_messages (recipient_id, created_at desc);

create function private.accepts_direct_messages(account uuid) returns boolean
language sql stable security definer set search_path = ''
as $$ select coalesce((select p.dm_enabled from public.profiles p where p.id = account), true) $$;
revoke all on function private.accepts_direct_messages(uuid) from public;

create function private.direct_messages_before_insert() returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  recent integer;
begin
  new.sender_name := private.author_name(new.sender_id, true);
  if auth.uid() is null then
    return new;
  end if;
  if not private.accepts_direct_messages(new.sender_id) then
    raise exception using errcode = '42501',
      message = 'Your direct messages are turned off. Turn them back on in Settings to send.';
  end if;
  if not private.accepts_direct_messages(new.recipient_id) then
    raise exception using errcode = '42501', message = 'This user has turned off direct messages.';
  end if;
  -- One sender's messages are counted one transaction at a time, so parallel sends cannot pass the limit together.
  perform pg_advisory_xact_lock(hashtextextended('direct_messages:' || new.sender_id::text, 0));
  select count(*) into recent
  from public.direct_messages d
  where d.sender_id = new.sender_id and d.created_at > clock_timestamp() - interval '1 minute';
  if recent >= 30 then
    -- PT429 makes the API answer HTTP 429.
    raise exception using errcode = 'PT429',
      message = 'Too many direct messages: at most 30 a minute. Try again in a moment.';
  end if;
  new.created_at := clock_timestamp();
  return new;
end
$$;

create trigger direct_messages_before_insert
  before insert on public.direct_messages
  for each row execute function private.direct_messages_before_insert();

-- Reading time is the server's and set once; later marks keep the first.
create function private.direct_messages_before_update() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  if auth.uid() is not null then
    new.read_at := case when old.read_at is not null then old.read_at
                        when new.read_at is not null then now() end;
  end if;
  return new;
end
$$;

create trigger direct_messages_before_update
  before update on public.direct_messages
  for each row execute function private.direct_messages_before_update();

create function private.direct_messages_notify() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  perform private.notify(new.recipient_id, 'dm',
    'New message from ' || coalesce(new.sender_name, 'someone'),
    left(new.body, 140),
    '/messages?user=' || new.sender_id::text);
  return null;
end
$$;

create trigger direct_messages_notify
  after insert on public.direct_messages
  for each row execute function private.direct_messages_notify();

alter table public.direct_messages enable row level security;
revoke all on public.direct_messages from anon, authenticated;
grant select on public.direct_messages to authenticated;
grant insert (sender_id, recipient_id, sender_name, body) on public.direct_messages to authenticated;
grant update (read_at) on public.direct_messages to authenticated;
grant all on public.direct_messages to service_role;

create policy direct_messages_select_party on public.direct_messages
  for select to authenticated
  using ((select auth.uid()) in (sender_id, recipient_id));
create policy direct_messages_insert_sender on public.direct_messages
  for insert to authenticated with check (sender_id = (select auth.uid()));
create policy direct_messages_update_recipient on public.direct_messages
  for update to authenticated
  using (recipient_id = (select auth.uid())) with check (recipient_id = (select auth.uid()));
