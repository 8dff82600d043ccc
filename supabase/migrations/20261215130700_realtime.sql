-- Change feeds: the tables the client listens to join the hosted service's realtime publication, where it exists.

do $$
declare
  feed text;
begin
  if not exists (select 1 from pg_publication where pubname = 'supabase_realtime') then
    raise notice 'publication supabase_realtime not found: change feeds left off';
    return;
  end if;
  foreach feed in array array['profiles_public', 'team_messages', 'direct_messages',
                              'forum_posts', 'forum_replies', 'notifications'] loop
    if not exists (select 1 from pg_publication_tables
                   where pubname = 'supabase_realtime' and schemaname = 'public' and tablename = feed) then
      execute format('alter publication supabase_realtime add table public.%I', feed);
    end if;
  end loop;
end
$$;
